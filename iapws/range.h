// Range checks of the library's inputs.
#pragma once

#include <string>

#include "iapws/error.h"

namespace iapws2017 {

// Throws Error out_of_range unless low <= value <= high (a NaN is outside every range).
inline void require_within(double value, double low, double high, const char* quantity,
                           const char* unit) {
  if (value >= low && value <= high) return;
  throw Error(ErrorKind::out_of_range, std::string(quantity) + " " + message_number(value) + " " +
                                           unit + " outside " + message_number(low) + " to " +
                                           message_number(high) + " " + unit);
}

// Throws Error out_of_range unless 0 < value <= high.
inline void require_positive(double value, double high, const char* quantity, const char* unit) {
  if (value > 0.0 && value <= high) return;
  throw Error(ErrorKind::out_of_range, std::string(quantity) + " " + message_number(value) + " " +
                                           unit + " not above 0 and up to " + message_number(high) +
                                           " " + unit);
}

}  // namespace iapws2017
