// The table rows of the golden dialogues, recomputed with the per-row computations and edited
// with the program's F edit: every printed row must match to the byte. The rows cover the
// correlations below 591 K, the equation of state above it, and both single-phase branches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "props/props.h"
#include "tests/props/stop.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGolden = GOLDEN_DIR;

constexpr std::int32_t NDEC = 2;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of a file, without their line ends (CR LF in the dialogues, LF in the inputs).
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The range a dialogue types: the loop integers in hundredths, truncated toward zero from the
// 32-bit float of each typed value.
struct Range {
  std::int32_t begin, end, step;
};

std::int32_t hundredths(const std::string& typed) {
  return static_cast<std::int32_t>(static_cast<double>(std::strtof(typed.c_str(), nullptr)) * 100);
}

Range range_of(const std::vector<std::string>& typed, std::size_t first) {
  return {hundredths(typed[first]), hundredths(typed[first + 1]), hundredths(typed[first + 2])};
}

// The rows that follow the column header line, up to the first empty line.
std::vector<std::string> rows_after(const std::vector<std::string>& screen,
                                    const std::string& header_start) {
  std::size_t i = 0;
  while (i < screen.size() && screen[i].rfind(header_start, 0) != 0) ++i;
  std::vector<std::string> rows;
  for (++i; i < screen.size() && !screen[i].empty(); ++i) rows.push_back(screen[i]);
  return rows;
}

std::string F(float x, int w, int d) {
  std::string field(w, ' ');
  console::edit_f(x, w, d, field.data());
  return field;
}

// "(1X,F7.2,1X,F9.3,3X,F9.7,F12.6,2(3X,F7.2,3X,F6.1))" as shown (the 1X is carriage control).
std::string saturation_line(float first, float second, const props::SaturationRow& r) {
  return F(first, 7, 2) + " " + F(second, 9, 3) + "   " + F(r.VF, 9, 7) + F(r.VG, 12, 6) + "   " +
         F(r.HF, 7, 2) + "   " + F(r.HG, 6, 1) + "   " + F(r.UF, 7, 2) + "   " + F(r.UG, 6, 1);
}

// "(F7.2,F12.7,2F12.1,F12.4)" as shown: the first character is carriage control.
std::string single_phase_line(const props::SinglePhaseRow& r) {
  return (F(props::celsius(r.T), 7, 2) + F(r.V, 12, 7) + F(r.H, 12, 1) + F(r.U, 12, 1) +
          F(r.S, 12, 4))
      .substr(1);
}

class GoldenRows : public props_test::PropertyTest {
 protected:
  void SetUp() override {
    if (!fs::is_directory(kGolden)) GTEST_SKIP() << "no golden dialogues at " << kGolden;
    PropertyTest::SetUp();
  }
  std::vector<std::string> typed(const char* name) {
    return lines_of(read_file(kGolden / (std::string(name) + ".in")));
  }
  std::vector<std::string> screen(const char* name) {
    return lines_of(read_file(kGolden / (std::string(name) + ".out")));
  }
};

// Each loop integer of the range gives the next shown row, and there are no more rows.
void expect_rows(const Range& range, const std::vector<std::string>& rows,
                 const std::function<std::string(std::int32_t)>& line_of) {
  std::size_t n = 0;
  for (std::int32_t I = range.begin; I <= range.end; I += range.step, ++n) {
    ASSERT_LT(n, rows.size());
    EXPECT_EQ(line_of(I), rows[n]) << "I = " << I;
  }
  EXPECT_EQ(n, rows.size());
}

TEST_F(GoldenRows, SaturationTablesByTemperature) {
  for (const char* name : {"sat-temperature-first-pass", "sat-temperature-correlation-to-eos"}) {
    SCOPED_TRACE(name);
    expect_rows(range_of(typed(name), 2), rows_after(screen(name), " DEG.C   Psat(KPa)"),
                [](std::int32_t I) {
                  const auto r =
                      props::saturation_row_at_temperature(props::temperature_of_step(I, NDEC));
                  return saturation_line(props::celsius(r.T), r.P, r);
                });
  }
}

TEST_F(GoldenRows, SaturationTableByPressure) {
  const char* name = "sat-pressure-eos-band";
  expect_rows(range_of(typed(name), 2), rows_after(screen(name), " P(KPa)   Tsat (C)"),
              [](std::int32_t I) {
                const auto r = props::saturation_row_at_pressure(props::pressure_of_step(I, NDEC));
                return saturation_line(r.P, props::celsius(r.T), r);
              });
}

TEST_F(GoldenRows, SinglePhaseTable) {
  const char* name = "single-phase-across-saturation";
  const auto input = typed(name);
  const float P = std::strtof(input[1].c_str(), nullptr);
  const auto lines = screen(name);
  const std::string heading = "PRESSURE =" + F(P, 9, 2) +
                              " KPa,    SAT. TEMP. =" + F(props::celsius(props::TSD2O(P)), 7, 2) +
                              " DEG C";
  EXPECT_NE(std::find(lines.begin(), lines.end(), heading), lines.end()) << heading;
  expect_rows(range_of(input, 2), rows_after(lines, " DEG.C   V, m3/Kg"), [P](std::int32_t I) {
    return single_phase_line(props::single_phase_row(P, props::temperature_of_step(I, NDEC)));
  });
}

}  // namespace
