// The exact leading decimal digits of a 32-bit float.
#pragma once

#include <cstdint>

namespace console {

// |x| = 0.d1 d2 ... d8 ... times 10 to the power exponent, with d1 not 0: digits holds the first
// eight significant digits d1..d8 of the exact decimal expansion of |x|, cut (not rounded), so
// 10^7 <= digits < 10^8. For x = 0 both are 0. x must be finite.
struct LeadingDigits {
  std::uint32_t digits;
  int exponent;
};

LeadingDigits leading_digits(float x);

// 10 to the power n, 0 <= n <= 9.
inline constexpr std::uint32_t kPowersOfTen[10] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

}  // namespace console
