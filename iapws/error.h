// The one exception type of the IAPWS-2017 library.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>

namespace iapws2017 {

// Why a computation was refused or failed.
enum class ErrorKind {
  out_of_range,    // an input outside the range in which the formulation is evaluated
  no_root,         // the requested phase does not exist at the given state
  no_convergence,  // an iteration used up its step limit (a fault, never a wrong value)
  solid,           // the state lies on the solid side of a melting or the sublimation curve
};

class Error : public std::runtime_error {
 public:
  Error(ErrorKind kind, const std::string& message)
      : std::runtime_error("iapws2017: " + message), kind_(kind), reason_(message) {}
  ErrorKind kind() const { return kind_; }
  // The message without the "iapws2017: " that what() starts with.
  const std::string& reason() const { return reason_; }

 private:
  ErrorKind kind_;
  std::string reason_;
};

// A number for an error message: up to ten significant digits.
inline std::string message_number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", x);
  return text;
}

}  // namespace iapws2017
