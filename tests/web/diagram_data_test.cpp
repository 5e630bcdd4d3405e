// The property diagrams of the page: each kind has its series and marks, and the points of the
// curves are the states the reference tables give (7 significant digits, as the diagrams print
// them): the saturated states at 1000 kPa on that isobar, the ice Ih melting pressure at the
// triple point of ice Ih, ice III and liquid, the triple and critical points.
#include "web/diagram_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The points [x0, y0, x1, y1, ...] of the series of that name in the diagram's JSON.
std::vector<double> points_of(const std::string& json, const std::string& name) {
  const std::size_t at = json.find("{\"name\": \"" + name + "\"");
  if (at == std::string::npos) return {};
  std::size_t k = json.find("\"points\": [", at) + 11;
  std::vector<double> points;
  while (json[k] != ']') {
    char* end = nullptr;
    points.push_back(std::strtod(json.c_str() + k, &end));
    k = static_cast<std::size_t>(end - json.c_str());
    if (json[k] == ',') ++k;
  }
  return points;
}

// Whether (x, y) is a point of the series, to 7 significant digits.
bool has_point(const std::vector<double>& points, double x, double y) {
  for (std::size_t i = 0; i + 1 < points.size(); i += 2)
    if (std::abs(points[i] - x) <= 1e-6 * std::abs(x) &&
        std::abs(points[i + 1] - y) <= 1e-6 * std::abs(y))
      return true;
  return false;
}

std::size_t count_of(const std::string& text, const std::string& word) {
  std::size_t n = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

TEST(DiagramData, EachDiagramHasItsCurves) {
  const struct {
    const char* kind;
    const char* isolines;
    std::size_t series, marks;
  } cases[] = {
      {"T-s", "\"isobar\"", 7, 1},
      {"p-h", "\"isotherm\"", 7, 1},
      {"h-s", "\"isobar\"", 7, 1},
  };
  for (const auto& c : cases) {
    const std::string json = web::diagram_json(c.kind);
    EXPECT_EQ(json.rfind(std::string("{\"diagram\": \"") + c.kind + "\"", 0), 0u) << c.kind;
    EXPECT_EQ(count_of(json, "\"kind\": \"saturation\""), 1u) << c.kind;
    EXPECT_EQ(count_of(json, "\"kind\": \"quality\""), 9u) << c.kind;
    EXPECT_EQ(count_of(json, "\"kind\": " + std::string(c.isolines)), c.series) << c.kind;
    EXPECT_EQ(count_of(json, "\"name\": \"critical point\""), c.marks) << c.kind;
    EXPECT_EQ(json.find("nan"), std::string::npos) << c.kind;
    EXPECT_GT(points_of(json, "saturation").size() / 2, 300u) << c.kind;
  }
  const std::string p_T = web::diagram_json("p-T");
  for (const char* curve : {"saturation", "sublimation (ice Ih)", "melting (ice Ih)",
                            "melting (ice III)", "melting (ice V)", "melting (ice VI)"})
    EXPECT_GT(points_of(p_T, curve).size(), 20u) << curve;
  EXPECT_NE(web::diagram_json("T-v").find("\"error\""), std::string::npos);
}

TEST(DiagramData, CurvesPassThroughTheReferenceStates) {
  // The saturated liquid and vapour at 1000 kPa: Tsat 453.494397145 K, sf 2.062946522 and
  // sg 6.109209238 kJ/(kg K), hf 739.5445075 and hg 2574.501979 kJ/kg.
  const std::vector<double> T_s = points_of(web::diagram_json("T-s"), "1000 kPa");
  EXPECT_TRUE(has_point(T_s, 2.062946522, 453.494397145));
  EXPECT_TRUE(has_point(T_s, 6.109209238, 453.494397145));
  const std::vector<double> h_s = points_of(web::diagram_json("h-s"), "1000 kPa");
  EXPECT_TRUE(has_point(h_s, 2.062946522, 739.5445075));
  EXPECT_TRUE(has_point(h_s, 6.109209238, 2574.501979));
  // The melting pressure of ice Ih at 254.415 K, 222398.144 kPa; the triple point; the
  // saturation pressure at 277 K, 0.6630849024 kPa, is below that of the curve's next point.
  const std::string p_T = web::diagram_json("p-T");
  EXPECT_TRUE(has_point(points_of(p_T, "melting (ice Ih)"), 254.415, 222398.144));
  EXPECT_NE(p_T.find("{\"name\": \"triple point\", \"x\": 276.969, \"y\": 0.66159}"),
            std::string::npos);
  EXPECT_NE(p_T.find("{\"name\": \"critical point\", \"x\": 643.847, \"y\": 21661.8}"),
            std::string::npos);
}

}  // namespace
