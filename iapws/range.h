// Range checks of the library's inputs.
#pragma once

#include <string>

#include "iapws/constants.h"
#include "iapws/error.h"

namespace formulation2017 {

// The limit of low to high that value passed: low below, high above (low for a NaN).
inline double passed_limit(double value, double low, double high) {
  return value > high ? high : low;
}

// Throws Error out_of_range unless low <= value <= high (a NaN is outside every range); name
// is the quantity as the message says it ("saturation temperature").
inline void require_within(double value, double low, double high, Quantity quantity,
                           const char* name, const char* unit) {
  if (value >= low && value <= high) return;
  const double limit = passed_limit(value, low, high);
  throw Error(ErrorKind::out_of_range,
              std::string(name) + " " + message_number(value, limit) + " " + unit + " outside " +
                  message_number(low, value) + " to " + message_number(high, value) + " " + unit,
              {quantity, value, limit});
}

// Throws Error out_of_range unless min_pressure <= p <= max_pressure (kPa).
inline void require_pressure(double p) {
  require_within(p, min_pressure, max_pressure, Quantity::pressure, "pressure", "kPa");
}

// p <= limit and p >= limit (kPa), up to 1e-9 relative: a state solved at a limit pressure lies
// within it although its pressure, recomputed from its density, carries the density's rounding.
inline bool at_most_pressure(double p, double limit) {
  return p <= limit * (1.0 + 1e-9);
}
inline bool at_least_pressure(double p, double limit) {
  return p >= limit * (1.0 - 1e-9);
}

// The pressure limits as a state given by its density meets them.
inline bool at_most_max_pressure(double p) {
  return at_most_pressure(p, max_pressure);
}
inline bool pressure_within_range(double p) {
  return at_least_pressure(p, min_pressure) && at_most_max_pressure(p);
}

// Throws Error out_of_range unless min_density <= rho <= max_density (kg/m3).
inline void require_density(double rho) {
  require_within(rho, min_density, max_density, Quantity::density, "density", "kg/m3");
}

}  // namespace formulation2017
