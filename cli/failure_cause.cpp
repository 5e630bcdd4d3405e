// The words of a stop, from the kind of d2o::Error and what it refused. The legacy library and
// the IAPWS-2017 formulation refuse the same kinds of state, each at its own limits, which the
// words name as a table shows them (in deg C and kPa); the error tells which limit was passed.
// Of the legacy pressures the words name the lowest in hundredths whose saturation temperature
// the library finds, 0.67 kPa (below it the iteration leaves the curve).
#include "cli/failure_cause.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace cli {
namespace {

constexpr std::string_view kNotPositive = "is not a positive pressure";

constexpr std::string_view kLegacyBelowCurve =
    "is below the lowest temperature of the saturation curve (3.80 °C)";
constexpr std::string_view kLegacyAboveCriticalTemperature =
    "is above the critical temperature (370.74 °C)";
constexpr std::string_view kLegacyBelowCurvePressure =
    "is below the lowest pressure of the saturation curve (0.67 kPa)";
constexpr std::string_view kLegacyAboveCriticalPressure =
    "is above the critical pressure (21660 kPa)";

constexpr std::string_view kBelowTriplePointTemperature =
    "is below the triple-point temperature of IAPWS-2017 (3.819 °C)";
constexpr std::string_view kBelowLowestTemperature =
    "is below the lowest temperature of IAPWS-2017 (-63.15 °C)";
constexpr std::string_view kAboveCriticalTemperature =
    "is above the critical temperature of IAPWS-2017 (370.697 °C)";
constexpr std::string_view kAboveHighestTemperature =
    "is above the highest temperature of IAPWS-2017 (551.85 °C)";
constexpr std::string_view kBelowLowestPressure =
    "is below the lowest pressure of IAPWS-2017 (1e-140 kPa)";
constexpr std::string_view kBelowTriplePointPressure =
    "is below the triple-point pressure of IAPWS-2017 (0.66159 kPa)";
constexpr std::string_view kAboveCriticalPressure =
    "is above the critical pressure of IAPWS-2017 (21661.8 kPa)";
constexpr std::string_view kAboveHighestPressure =
    "is above the highest pressure of IAPWS-2017 (1200000 kPa)";

// The floating-point conditions of the legacy arithmetic, by the codes of its fatal report.
constexpr std::uint16_t kDivideByZero = 2100;
constexpr std::uint16_t kOverflow = 2101;
constexpr std::uint16_t kIndefinite = 2136;

// The words of what() after this, for an error of the IAPWS-2017 formulation.
constexpr std::string_view kIapwsPrefix = "iapws2017: ";

// IAPWS-2017 throws its errors with code 0, the legacy library with that of its fatal report.
bool from_iapws(const d2o::Error& error) {
  return error.code() == 0;
}

// Whether the refused value lies above the limit it passed (else below it).
bool above_limit(const d2o::Error& error) {
  return error.refusal().value > error.refusal().limit;
}

// A number of the formulation's words: up to ten significant digits.
std::string number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", x);
  return text;
}

std::string words(std::string_view text) {
  return std::string(text);
}

// A stop no refusal explains, in the words of its library.
std::string unexplained(const d2o::Error& error) {
  if (from_iapws(error)) {
    std::string_view reason = error.what();
    if (reason.starts_with(kIapwsPrefix)) reason.remove_prefix(kIapwsPrefix.size());
    return "stops the IAPWS-2017 formulation: " + std::string(reason);
  }
  std::string message = error.message();
  while (!message.empty() && message.back() == ' ') message.pop_back();
  return "stops the property library: " + message + " (error " + std::to_string(error.code()) + ")";
}

// "is solid (ice VI): its melting pressure at 280 K is 685637.4963 kPa": the state is the
// table's already.
std::string solid_words(const d2o::Error& error) {
  const d2o::Solid& solid = error.solid();
  if (solid.ice == d2o::Ice::none) return unexplained(error);
  const std::string at = " pressure at " + number(solid.temperature) + " K is ";
  std::string bounds;
  if (std::isnan(solid.sublimation_pressure))
    bounds = "its melting" + at + number(solid.melting_pressure) + " kPa";
  else if (std::isnan(solid.melting_pressure))
    bounds = "its sublimation" + at + number(solid.sublimation_pressure) + " kPa";
  else
    bounds = "its sublimation" + at + number(solid.sublimation_pressure) +
             " kPa and its melting pressure " + number(solid.melting_pressure) + " kPa";
  return std::string("is solid (ice ") + d2o::ice_name(solid.ice) + "): " + bounds;
}

// A refused temperature of a row keyed by temperature.
std::string temperature_words(const d2o::Error& error, const TableRequest& request) {
  const bool above = above_limit(error);
  if (!from_iapws(error)) return words(above ? kLegacyAboveCriticalTemperature : kLegacyBelowCurve);
  if (request.kind == TableKind::single_phase)
    return words(above ? kAboveHighestTemperature : kBelowLowestTemperature);
  return words(above ? kAboveCriticalTemperature : kBelowTriplePointTemperature);
}

// A refused pressure: of the single-phase table (I none) or of a row keyed by pressure. The
// legacy saturation curve refuses the saturation temperature it estimates for the pressure.
std::string pressure_words(const d2o::Error& error, const TableRequest& request,
                           std::optional<std::int32_t> I) {
  const d2o::Refusal& refusal = error.refusal();
  const bool refused_pressure = refusal.quantity == d2o::Quantity::pressure;
  // The typed pressure not above 0 (a negative one too small for a float reaches the legacy
  // library as -0).
  if (!I && !(request.decimal_pressure > 0.0)) return words(kNotPositive);
  if (refused_pressure && !(refusal.value > 0.0)) {
    // A positive pressure below the smallest 32-bit float reaches the legacy library as 0.
    if (!I && request.pressure_lost()) return words(kLegacyBelowCurvePressure);
    return words(kNotPositive);
  }
  const bool above = above_limit(error);
  if (!from_iapws(error))
    return words(above ? kLegacyAboveCriticalPressure : kLegacyBelowCurvePressure);
  if (!I) return words(above ? kAboveHighestPressure : kBelowLowestPressure);
  return words(above ? kAboveCriticalPressure : kBelowTriplePointPressure);
}

}  // namespace

std::string failure_cause(const d2o::Error& error, const TableRequest& request,
                          std::optional<std::int32_t> I) {
  switch (error.kind()) {
    case d2o::ErrorKind::temperature_out_of_range:
      // Off the saturation curve, or above the density solver's range: the legacy single-phase
      // table has no state above the critical temperature either way.
      return temperature_words(error, request);
    case d2o::ErrorKind::pressure_out_of_range:
      return pressure_words(error, request, I);
    case d2o::ErrorKind::no_starting_density:
      return request.kind == TableKind::saturation_p
                 ? "is too close to the critical pressure (21660 kPa) for the saturated-liquid "
                   "density"
                 : "is too close to the critical temperature (370.74 °C) for the saturated-liquid "
                   "density";
    case d2o::ErrorKind::no_convergence:
      if (from_iapws(error)) break;
      return request.kind == TableKind::single_phase
                 ? "is too close to the saturation curve or the critical point: the density "
                   "iteration does not converge"
                 : "is too close to the critical point: the density iteration does not converge";
    case d2o::ErrorKind::solid_phase:
      return solid_words(error);
    case d2o::ErrorKind::floating_point:
      if (error.code() == kDivideByZero) return "makes the property calculation divide by zero";
      if (error.code() == kOverflow) return "makes the property calculation overflow";
      if (error.code() == kIndefinite) return "makes the property calculation invalid";
      break;
    case d2o::ErrorKind::no_phase:
    case d2o::ErrorKind::invalid_argument:
      break;
  }
  return unexplained(error);
}

}  // namespace cli
