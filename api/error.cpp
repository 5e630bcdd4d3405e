// d2o::Error and the names of its kinds.
#include "d2o/d2o.h"

namespace d2o {

const char* to_string(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::temperature_out_of_range:
      return "temperature_out_of_range";
    case ErrorKind::pressure_out_of_range:
      return "pressure_out_of_range";
    case ErrorKind::no_starting_density:
      return "no_starting_density";
    case ErrorKind::no_convergence:
      return "no_convergence";
    case ErrorKind::no_phase:
      return "no_phase";
    case ErrorKind::solid_phase:
      return "solid_phase";
    case ErrorKind::floating_point:
      return "floating_point";
    case ErrorKind::invalid_argument:
      return "invalid_argument";
  }
  return "unknown";
}

const char* to_string(Quantity quantity) {
  switch (quantity) {
    case Quantity::none:
      return "none";
    case Quantity::temperature:
      return "temperature";
    case Quantity::pressure:
      return "pressure";
    case Quantity::density:
      return "density";
    case Quantity::enthalpy:
      return "enthalpy";
    case Quantity::entropy:
      return "entropy";
    case Quantity::vapour_fraction:
      return "vapour_fraction";
    case Quantity::internal_energy:
      return "internal_energy";
  }
  return "unknown";
}

Error::Error(ErrorKind kind, const std::string& reason, std::uint16_t code,
             const std::string& message, std::uint16_t status, const std::string& diagnostic,
             const Refusal& refusal, const Solid& solid)
    : std::runtime_error(reason),
      kind_(kind),
      code_(code),
      message_(message),
      status_(status),
      diagnostic_(diagnostic),
      refusal_(refusal),
      solid_(solid) {}

Error::~Error() = default;

}  // namespace d2o
