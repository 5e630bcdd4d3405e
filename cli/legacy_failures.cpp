#include "cli/legacy_failures.h"

#include "props/limits.h"
#include "props/stop_cause.h"

namespace cli {
namespace {

// The limits of the library as a table shows them. The saturation curve accepts 276.949 K to
// just above the critical temperature 643.89 K: in hundredths of a degree Celsius, 3.80 to
// 370.74 deg C. The critical pressure is 21660 kPa; the lowest pressure in hundredths whose
// saturation temperature the library finds is 0.67 kPa (below it the iteration leaves the
// curve).
constexpr std::int32_t kCriticalCelsiusHundredths = 37074;
constexpr float kCriticalPressure = props::critical_pressure;
constexpr std::int32_t kCriticalPressureHundredths =
    static_cast<std::int32_t>(props::critical_pressure) * 100;
constexpr std::string_view kBelowCurve =
    "is below the lowest temperature of the saturation curve (3.80 °C)";
constexpr std::string_view kAboveCriticalTemperature =
    "is above the critical temperature (370.74 °C)";
constexpr std::string_view kBelowCurvePressure =
    "is below the lowest pressure of the saturation curve (0.67 kPa)";
constexpr std::string_view kAboveCriticalPressure = "is above the critical pressure (21660 kPa)";

// Floating-point conditions of the arithmetic, by their conditions in the catalogue.
std::optional<std::string_view> floating_point_cause(std::uint16_t code) {
  if (code == console::fatal::real_divide_by_zero.code)
    return "makes the property calculation divide by zero";
  if (code == console::fatal::real_math_overflow.code)
    return "makes the property calculation overflow";
  if (code == console::fatal::real_indefinite.code) return "makes the property calculation invalid";
  return std::nullopt;
}

}  // namespace

std::string legacy_failure_cause(const console::FatalError& error, const TableRequest& request,
                                 std::optional<std::int32_t> I) {
  if (const auto cause = floating_point_cause(error.code())) return std::string(*cause);
  const props::Cause cause = props::stop_cause(error).cause;
  if (cause == props::Cause::no_convergence)
    return request.kind == TableKind::single_phase
               ? "is too close to the saturation curve or the critical point: the density "
                 "iteration does not converge"
               : "is too close to the critical point: the density iteration does not converge";

  // The saturation curve refused a temperature (out of range, or the first float above the
  // critical temperature), or the density solver had no starting value.
  const bool off_curve = cause == props::Cause::temperature_below_curve ||
                         cause == props::Cause::temperature_above_curve;
  const bool no_guess = cause == props::Cause::pressure_above_density_range ||
                        cause == props::Cause::temperature_above_density_range ||
                        (cause == props::Cause::pressure_not_positive &&
                         error.code() == console::fatal::sqrt_of_negative.code);
  const bool keyed_by_pressure = !I || request.kind == TableKind::saturation_p;
  if (keyed_by_pressure) {
    const bool positive = I ? *I > 0 : request.decimal_pressure > 0.0;
    const bool above_critical =
        I ? *I > kCriticalPressureHundredths : request.pressure > kCriticalPressure;
    if (!positive) return "is not a positive pressure";
    // A positive pressure below the smallest 32-bit float reaches the library as 0.
    if (!I && request.pressure == 0.0f) return std::string(kBelowCurvePressure);
    if (off_curve)
      return std::string(above_critical ? kAboveCriticalPressure : kBelowCurvePressure);
    if (no_guess)
      return "is too close to the critical pressure (21660 kPa) for the saturated-liquid density";
  } else {
    const bool above_critical = *I > kCriticalCelsiusHundredths;
    // The single-phase table has no state above the critical temperature: the saturation
    // curve decides the phase, and the density solver has no start above 1073.16 K.
    if (off_curve || (no_guess && request.kind == TableKind::single_phase))
      return std::string(above_critical ? kAboveCriticalTemperature : kBelowCurve);
    if (no_guess)
      return "is too close to the critical temperature (370.74 °C) for the saturated-liquid "
             "density";
  }
  std::string message = error.message();
  while (!message.empty() && message.back() == ' ') message.pop_back();
  return "stops the property library: " + message + " (error " + std::to_string(error.code()) + ")";
}

}  // namespace cli
