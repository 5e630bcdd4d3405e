#include "web/diagram_data.h"

#include <d2o/iapws2017.h>
#include <d2o/iapws2017_ice.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace web {
namespace {

namespace api = d2o::iapws2017;

constexpr double kCriticalTemperature = 643.847;  // K
constexpr double kCriticalPressure = 21661.8;     // kPa
constexpr double kCriticalDensity = 355.99997;    // kg/m3
constexpr double kTriplePointPressure = 0.66159;  // kPa
constexpr double kLowestSaturation = 276.969;     // K, the triple point
constexpr double kHighestSaturation = 643.8469;   // K, 0.1 mK below the critical temperature
constexpr double kHighestTemperature = 825.0;     // K
constexpr double kLowestLineTemperature = 277.0;  // K, where the isobars start
constexpr int kDomePoints = 160;

enum class Axis { T, p, h, s };

struct AxisWords {
  const char* name;
  const char* unit;
};

constexpr AxisWords kAxisWords[] = {{"T", "K"}, {"p", "kPa"}, {"h", "kJ/kg"}, {"s", "kJ/(kg K)"}};

double on_axis(const api::State& state, Axis axis) {
  switch (axis) {
    case Axis::T:
      return state.T;
    case Axis::p:
      return state.p;
    case Axis::h:
      return state.h;
    case Axis::s:
      return state.s;
  }
  return NAN;
}

struct Series {
  std::string name;
  const char* kind;
  std::vector<double> points;  // x, y, x, y, ...
};

struct Diagram {
  Axis x, y;
  std::vector<Series> series;
  std::vector<std::pair<std::string, std::array<double, 2>>> marks;
};

// "%.7g": a diagram needs no more digits.
void append_number(std::string& out, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", value);
  out += text;
}

void append_point(Series& series, const api::State& state, const Diagram& d) {
  series.points.push_back(on_axis(state, d.x));
  series.points.push_back(on_axis(state, d.y));
}

// The saturation temperatures of the dome, closer together towards the critical point.
std::vector<double> dome_temperatures() {
  std::vector<double> T;
  for (int i = 0; i <= kDomePoints; ++i) {
    const double u = 1.0 - static_cast<double>(i) / kDomePoints;
    T.push_back(kHighestSaturation - (kHighestSaturation - kLowestSaturation) * u * u);
  }
  return T;
}

// The dome, its lines of constant quality and the critical point.
void add_dome(Diagram& d) {
  std::vector<api::Saturation> saturation;
  for (const double T : dome_temperatures()) {
    try {
      saturation.push_back(api::saturation_by_temperature(T));
    } catch (const d2o::Error&) {
    }
  }
  Series dome{"saturation", "saturation", {}};
  for (const auto& s : saturation) append_point(dome, s.liquid, d);
  for (auto s = saturation.rbegin(); s != saturation.rend(); ++s) append_point(dome, s->vapour, d);
  for (int tenth = 1; tenth <= 9; ++tenth) {
    const double x = tenth / 10.0;
    Series line{"x = 0." + std::to_string(tenth), "quality", {}};
    for (const auto& s : saturation) {
      api::State mixture = s.liquid;
      mixture.h = s.liquid.h + x * (s.vapour.h - s.liquid.h);
      mixture.s = s.liquid.s + x * (s.vapour.s - s.liquid.s);
      append_point(line, mixture, d);
    }
    d.series.push_back(std::move(line));
  }
  d.series.insert(d.series.begin(), std::move(dome));
  try {
    const api::State critical = api::state_trho(kCriticalTemperature, kCriticalDensity);
    d.marks.push_back({"critical point", {on_axis(critical, d.x), on_axis(critical, d.y)}});
  } catch (const d2o::Error&) {
  }
}

// "1000 kPa", "500 K".
std::string round_value(double value, const char* unit) {
  char text[32];
  std::snprintf(text, sizeof text, "%g %s", value, unit);
  return text;
}

// An isobar from 277 K to 825 K, through the dome at its saturation temperature.
Series isobar(double p, const Diagram& d) {
  Series line{round_value(p, "kPa"), "isobar", {}};
  double Tsat = NAN;
  if (p >= kTriplePointPressure && p < kCriticalPressure) Tsat = api::saturation_temperature(p);
  constexpr int kPoints = 110;
  bool through = std::isnan(Tsat);
  for (int i = 0; i <= kPoints; ++i) {
    const double T =
        kLowestLineTemperature + (kHighestTemperature - kLowestLineTemperature) * i / kPoints;
    if (!through && T >= Tsat) {
      const api::Saturation s = api::saturation_by_pressure(p);
      append_point(line, s.liquid, d);
      append_point(line, s.vapour, d);
      through = true;
      if (T == Tsat) continue;
    }
    try {
      append_point(line, api::state_pt(p, T), d);
    } catch (const d2o::Error&) {
    }
  }
  return line;
}

// An isotherm from 1 kPa to 100 MPa, through the dome at its saturation pressure.
Series isotherm(double T, const Diagram& d) {
  Series line{round_value(T, "K"), "isotherm", {}};
  const double psat = T < kHighestSaturation ? api::saturation_pressure(T) : NAN;
  constexpr int kPoints = 100;
  bool through = std::isnan(psat);
  for (int i = 0; i <= kPoints; ++i) {
    const double p = std::pow(10.0, 5.0 * i / kPoints);  // 1 kPa to 1e5 kPa
    if (!through && p >= psat) {
      const api::Saturation s = api::saturation_by_temperature(T);
      append_point(line, s.vapour, d);
      append_point(line, s.liquid, d);
      through = true;
      if (p == psat) continue;
    }
    try {
      append_point(line, api::state_pt(p, T), d);
    } catch (const d2o::Error&) {
    }
  }
  return line;
}

// A curve p(T) of the p-T diagram from T0 to T1, K.
template <class Pressure>
Series curve(std::string name, const char* kind, double T0, double T1, int points,
             Pressure pressure) {
  Series line{std::move(name), kind, {}};
  for (int i = 0; i <= points; ++i) {
    const double T = T0 + (T1 - T0) * i / points;
    try {
      const double p = pressure(T);
      line.points.push_back(T);
      line.points.push_back(p);
    } catch (const d2o::Error&) {
    }
  }
  return line;
}

void add_phase_boundaries(Diagram& d) {
  d.series.push_back(curve("saturation", "saturation", kLowestSaturation, kHighestSaturation, 200,
                           api::saturation_pressure));
  d.series.push_back(curve("sublimation (ice Ih)", "sublimation", api::sublimation_min_temperature,
                           api::sublimation_max_temperature, 60, api::sublimation_pressure));
  d.series.push_back(curve("melting (ice Ih)", "melting", api::melting_min_temperature,
                           api::sublimation_max_temperature, 40, api::melting_pressure_ih));
  const auto upper = [](double T) { return api::upper_melting(T).p; };
  d.series.push_back(curve("melting (ice III)", "melting", api::melting_min_temperature,
                           api::ice_iii_v_temperature, 10, upper));
  d.series.push_back(curve("melting (ice V)", "melting", api::ice_iii_v_temperature,
                           api::ice_v_vi_temperature, 30, upper));
  d.series.push_back(curve("melting (ice VI)", "melting", api::ice_v_vi_temperature,
                           api::melting_max_temperature, 50, upper));
  d.marks.push_back({"triple point", {kLowestSaturation, kTriplePointPressure}});
  d.marks.push_back({"critical point", {kCriticalTemperature, kCriticalPressure}});
}

std::string json_of(std::string_view kind, const Diagram& d) {
  std::string out = "{\"diagram\": \"" + std::string(kind) + "\"";
  for (const auto& [key, axis] : {std::pair{"x", d.x}, std::pair{"y", d.y}}) {
    const AxisWords& words = kAxisWords[static_cast<int>(axis)];
    out += std::string(", \"") + key + "\": {\"name\": \"" + words.name + "\", \"unit\": \"" +
           words.unit + "\", \"log\": " + (axis == Axis::p ? "true" : "false") + "}";
  }
  out += ", \"series\": [";
  for (std::size_t k = 0; k < d.series.size(); ++k) {
    const Series& s = d.series[k];
    out += std::string(k ? ",\n" : "\n") + "{\"name\": \"" + s.name + "\", \"kind\": \"" + s.kind +
           "\", \"points\": [";
    for (std::size_t i = 0; i < s.points.size(); ++i) {
      if (i) out += ',';
      append_number(out, s.points[i]);
    }
    out += "]}";
  }
  out += "], \"marks\": [";
  for (std::size_t k = 0; k < d.marks.size(); ++k) {
    out += std::string(k ? ", " : "") + "{\"name\": \"" + d.marks[k].first + "\", \"x\": ";
    append_number(out, d.marks[k].second[0]);
    out += ", \"y\": ";
    append_number(out, d.marks[k].second[1]);
    out += "}";
  }
  return out + "]}\n";
}

}  // namespace

std::string diagram_json(std::string_view kind) {
  Diagram d;
  if (kind == "T-s") {
    d = {Axis::s, Axis::T, {}, {}};
  } else if (kind == "p-h") {
    d = {Axis::h, Axis::p, {}, {}};
  } else if (kind == "h-s") {
    d = {Axis::s, Axis::h, {}, {}};
  } else if (kind == "p-T") {
    d = {Axis::T, Axis::p, {}, {}};
    add_phase_boundaries(d);
    return json_of(kind, d);
  } else {
    return "{\"error\": \"no diagram of that name: T-s, p-h, h-s or p-T\"}\n";
  }
  add_dome(d);
  if (kind == "p-h") {
    for (const double T : {300.0, 400.0, 500.0, 600.0, 650.0, 700.0, 800.0})
      d.series.push_back(isotherm(T, d));
  } else {
    for (const double p : {1.0, 10.0, 100.0, 1000.0, 10000.0, 30000.0, 100000.0})
      d.series.push_back(isobar(p, d));
  }
  return json_of(kind, d);
}

}  // namespace web
