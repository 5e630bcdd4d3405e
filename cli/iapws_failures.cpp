#include "cli/iapws_failures.h"

#include "cli/iapws_rows.h"
#include "iapws/formulation.h"
#include "iapws/ice.h"

namespace cli {
namespace {

// The limits of the formulation as a table shows them: the triple point 276.969 K (3.819 deg C,
// 0.66159 kPa), the critical point 643.847 K (370.697 deg C, 21661.8 kPa), and the range of the
// single-phase states from the sublimation curve, down to 210 K (-63.15 deg C), up to 825 K
// (551.85 deg C) and from 1e-140 kPa to 1200 MPa.
constexpr std::string_view kBelowTriplePointTemperature =
    "is below the triple-point temperature of IAPWS-2017 (3.819 °C)";
constexpr std::string_view kBelowLowestTemperature =
    "is below the lowest temperature of IAPWS-2017 (-63.15 °C)";
constexpr std::string_view kAboveCriticalTemperature =
    "is above the critical temperature of IAPWS-2017 (370.697 °C)";
constexpr std::string_view kAboveHighestTemperature =
    "is above the highest temperature of IAPWS-2017 (551.85 °C)";
constexpr std::string_view kNotPositive = "is not a positive pressure";
constexpr std::string_view kBelowLowestPressure =
    "is below the lowest pressure of IAPWS-2017 (1e-140 kPa)";
constexpr std::string_view kBelowTriplePointPressure =
    "is below the triple-point pressure of IAPWS-2017 (0.66159 kPa)";
constexpr std::string_view kAboveCriticalPressure =
    "is above the critical pressure of IAPWS-2017 (21661.8 kPa)";
constexpr std::string_view kAboveHighestPressure =
    "is above the highest pressure of IAPWS-2017 (1200000 kPa)";

}  // namespace

std::string iapws_failure_cause(const formulation2017::Error& error, const TableRequest& request,
                                std::optional<std::int32_t> I) {
  // "is solid (ice Ih): its melting pressure ...": the state is the table's already.
  if (error.kind() == formulation2017::ErrorKind::solid)
    return std::string("is solid (ice ") + formulation2017::ice_name(error.solid().ice) +
           "): " + error.solid().bounds;
  if (error.kind() != formulation2017::ErrorKind::out_of_range)
    return "stops the IAPWS-2017 formulation: " + error.reason();

  // Only the range of the pressure is checked for the single-phase constants.
  if (!I || request.kind == TableKind::saturation_p) {
    const double p = I ? decimal_of_step(*I) : request.decimal_pressure;
    if (!(p > 0.0)) return std::string(kNotPositive);
    if (!I)
      return std::string(p < formulation2017::min_pressure ? kBelowLowestPressure
                                                           : kAboveHighestPressure);
    return std::string(p < formulation2017::triple_point_pressure ? kBelowTriplePointPressure
                                                                  : kAboveCriticalPressure);
  }
  if (request.kind == TableKind::single_phase &&
      kelvin_of_step(*I) < formulation2017::min_vapour_temperature)
    return std::string(kBelowLowestTemperature);
  if (kelvin_of_step(*I) < formulation2017::min_temperature)
    return std::string(kBelowTriplePointTemperature);
  return std::string(request.kind == TableKind::saturation_t ? kAboveCriticalTemperature
                                                             : kAboveHighestTemperature);
}

}  // namespace cli
