#include "api/legacy_errors.h"

#include <cmath>
#include <string>

#include "api/number_text.h"
#include "props/stop_cause.h"

namespace d2o::detail {
namespace {

using props::Cause;

std::string kelvin(float T) {
  return number_text(T) + " K";
}

std::string kilopascal(float P) {
  return number_text(P) + " kPa";
}

// The report's message without the blank that ends it.
std::string trimmed(const std::string& message) {
  const std::size_t end = message.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : message.substr(0, end + 1);
}

struct Reason {
  ErrorKind kind;
  std::string words;
  Refusal refusal;
};

// The saturation curve refused the temperature T: the argument itself, or for a call given a
// pressure the estimate of its saturation temperature.
Reason off_curve(const props::StopCause& cause, const Arguments& arguments) {
  const bool below = cause.cause == Cause::temperature_below_curve;
  const std::string end = below ? "below the saturation curve's lower end, " + kelvin(cause.limit)
                                : "above the saturation curve's upper end, the critical "
                                  "temperature " +
                                      kelvin(cause.limit);
  const Refusal refusal{Quantity::temperature, cause.temperature, cause.limit};
  if (arguments.given == Arguments::Given::pressure)
    return {ErrorKind::pressure_out_of_range,
            "pressure " + kilopascal(arguments.P) +
                " is off the saturation curve: its saturation temperature estimate " +
                kelvin(cause.temperature) + " is " + end,
            refusal};
  return {ErrorKind::temperature_out_of_range,
          "temperature " + kelvin(cause.temperature) + " is " + end, refusal};
}

Reason reason_of(const console::FatalError& fatal, const Arguments& arguments) {
  const props::StopCause cause = props::stop_cause(fatal);
  switch (cause.cause) {
    case Cause::temperature_below_curve:
    case Cause::temperature_above_curve:
      return off_curve(cause, arguments);
    case Cause::pressure_not_positive:
      return {ErrorKind::pressure_out_of_range,
              "pressure " + kilopascal(cause.pressure) + " is not above 0",
              {Quantity::pressure, cause.pressure, 0.0}};
    case Cause::pressure_above_density_range:
      if (arguments.given != Arguments::Given::temperature && cause.pressure == arguments.P)
        return {ErrorKind::pressure_out_of_range,
                "pressure " + kilopascal(cause.pressure) +
                    " is above the tables' highest pressure, " + kilopascal(cause.limit),
                {Quantity::pressure, cause.pressure, cause.limit}};
      return {ErrorKind::no_starting_density,
              "the density solver has no starting density at " + kilopascal(cause.pressure) +
                  " and " + kelvin(cause.temperature) +
                  ", the pressure just above saturation that the saturated liquid needs: it is "
                  "above the solver's highest pressure, " +
                  kilopascal(cause.limit),
              {Quantity::pressure, cause.pressure, cause.limit}};
    case Cause::temperature_above_density_range:
      return {ErrorKind::temperature_out_of_range,
              "temperature " + kelvin(cause.temperature) +
                  " is above the tables' highest temperature, " + kelvin(cause.limit),
              {Quantity::temperature, cause.temperature, cause.limit}};
    case Cause::no_convergence:
      return {ErrorKind::no_convergence,
              "the density iteration does not converge at " + kilopascal(cause.pressure) + " and " +
                  kelvin(cause.temperature),
              {}};
    case Cause::none:
      break;
  }
  return {ErrorKind::floating_point,
          "the property calculation stopped on a floating-point "
          "condition: " +
              trimmed(fatal.message()) + " (error " + std::to_string(fatal.code()) + ")",
          {}};
}

[[noreturn]] void refuse(Quantity quantity, float value, const std::string& text) {
  const console::FatalCondition& indefinite = console::fatal::real_indefinite;
  throw Error(ErrorKind::invalid_argument,
              std::string(to_string(quantity)) + " " + text + " is not a finite number",
              indefinite.code, std::string(indefinite.message), indefinite.status, "",
              {quantity, value});
}

}  // namespace

Error legacy_error(const console::FatalError& fatal, const Arguments& arguments) {
  const Reason reason = reason_of(fatal, arguments);
  return Error(reason.kind, reason.words, fatal.code(), fatal.message(), fatal.status(),
               fatal.diagnostic(), reason.refusal);
}

void require_finite(const Arguments& arguments) {
  if (arguments.given != Arguments::Given::temperature && !std::isfinite(arguments.P))
    refuse(Quantity::pressure, arguments.P, kilopascal(arguments.P));
  if (arguments.given != Arguments::Given::pressure && !std::isfinite(arguments.T))
    refuse(Quantity::temperature, arguments.T, kelvin(arguments.T));
}

}  // namespace d2o::detail
