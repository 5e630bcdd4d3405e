// Assembly and conversion of a number typed on the console.
#pragma once

#include <cstdint>

namespace console {

// Where a sign inside the value starts an exponent.
enum class SignRule {
  // F field: a sign that follows a digit or a point (1.5-3 and 1.5+3 are 1.5E-3 and 1.5E+3).
  f_field,
  // List-directed value: a minus after the value's first character and before an exponent
  // letter (1.5-3 is 1.5E-3); a plus there is not a number.
  list,
};

// Builds the number text of one input value character by character. Leading zeros (and, in an F
// field, the blanks read as zeros before them) are dropped and do not count as taken; E, e, D
// and d start the exponent; a missing digit is supplied as 0. A character that cannot stand
// where it is ends the run with the "Data format" error 1236.
class NumberInput {
 public:
  explicit NumberInput(SignRule rule) : rule_(rule) {}

  void take(char c);

  // The value converted to a 64-bit float and rounded to a 32-bit float; a value outside the
  // 32-bit range ends the run (1236). scale_down is the F field's d, applied (as division by
  // 10^d) only when the value had no decimal point. Leaves the floating-point flags unchanged.
  float value(int scale_down = 0) const;

 private:
  void keep_in_mantissa(char c);
  void start_exponent();

  SignRule rule_;
  int taken_ = 0;  // characters given to take(), for the list sign rule
  bool negative_ = false;
  bool point_ = false;
  bool in_exponent_ = false;
  bool exponent_negative_ = false;
  // Nothing but a sign taken since the start or since the exponent letter: zeros are dropped.
  bool leading_ = true;
  // A sign has been taken since the start or since the exponent letter.
  bool signed_ = false;
  // The last character kept was a digit or the point.
  bool after_digit_or_point_ = false;
  // The magnitude of the typed exponent, held at most kExponentLimit (far beyond any value that
  // converts to a finite, non-zero 64-bit float).
  static constexpr int kExponentLimit = 100000;
  int exponent_ = 0;
  // The kept mantissa characters: digits and the point, if typed.
  static constexpr int kMaxDigits = 272;
  char mantissa_[kMaxDigits];
  int mantissa_length_ = 0;
};

}  // namespace console
