// The one exception type of the IAPWS-2017 library.
#pragma once

#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace formulation2017 {

// Why a computation was refused or failed.
enum class ErrorKind {
  out_of_range,    // an input outside the range in which the formulation is evaluated
  no_root,         // the requested phase does not exist at the given state
  no_convergence,  // an iteration used up its step limit (a fault, never a wrong value)
  solid,           // the state lies on the solid side of a melting or the sublimation curve
};

// The quantity a refusal refused (the public API's Quantity, enumerator for enumerator).
enum class Quantity {
  none,
  temperature,
  pressure,
  density,
  enthalpy,
  entropy,
  vapour_fraction,
  internal_energy,
};

// What a refusal refused: the quantity, the value and the limit it passed (NaN where none).
struct Refused {
  Quantity quantity = Quantity::none;
  double value = std::numeric_limits<double>::quiet_NaN();
  double limit = std::numeric_limits<double>::quiet_NaN();
};

// The solid phases of heavy water around its fluid region.
enum class Ice { ih, iii, v, vi };

// What the refusal of a solid state says besides its numbers: the ice, the words after the
// colon ("its melting pressure at 280 K is 685637.4963 kPa"), and the numbers of those words:
// the temperature (K) and the pressures (kPa) of the curves named, NaN for a curve not named.
struct SolidState {
  Ice ice = Ice::ih;
  std::string bounds;
  double T = std::numeric_limits<double>::quiet_NaN();
  double sublimation_pressure = std::numeric_limits<double>::quiet_NaN();
  double melting_pressure = std::numeric_limits<double>::quiet_NaN();
};

class Error : public std::runtime_error {
 public:
  Error(ErrorKind kind, const std::string& message, const Refused& refused = {})
      : std::runtime_error("iapws2017: " + message),
        kind_(kind),
        reason_(message),
        refused_(refused) {}
  // The refusal of a solid state (kind solid).
  Error(const std::string& message, SolidState solid, const Refused& refused)
      : Error(ErrorKind::solid, message, refused) {
    solid_ = std::move(solid);
  }
  ErrorKind kind() const { return kind_; }
  const Refused& refused() const { return refused_; }
  // The message without the "iapws2017: " that what() starts with.
  const std::string& reason() const { return reason_; }
  // The ice and the curve's words of a solid state; meaningful for kind solid only.
  const SolidState& solid() const { return solid_; }

 private:
  ErrorKind kind_;
  std::string reason_;
  Refused refused_;
  SolidState solid_;
};

// A number for an error message: up to ten significant digits, or as many more (up to 17) as
// it takes to print it apart from other, the limit it is named beside, when the two differ.
inline std::string message_number(double x, double other) {
  char text[32], beside[32];
  for (int digits = 10;; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, x);
    std::snprintf(beside, sizeof beside, "%.*g", digits, other);
    if (x == other || digits == 17 || std::string_view(text) != beside) return text;
  }
}
inline std::string message_number(double x) {
  return message_number(x, x);
}

}  // namespace formulation2017
