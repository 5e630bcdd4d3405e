// The integer powers x^1 to x^N (N <= 7) of a double x, each the very product the repeated
// squaring of console::int_pow forms in the extended format, rounded to a double. Repeated
// squaring forms x^3 = x x^2, x^5 = x x^4, x^6 = x^2 x^4 and x^7 = (x x^2) x^4 (its products with
// the starting 1 are exact and left out), so the N powers share x^2 and x^4, formed once, and
// together perform exactly the products the N separate powers would.
#pragma once

#include <array>

namespace extended {

// power[n] for n = 1 to N; power[0] is left alone.
using Powers = std::array<double, 8>;

// The powers in the operations of X, a type of the extended format.
template <int N, class X>
void powers_in(double x, Powers& power) {
  static_assert(N >= 1 && N <= 7);
  const X x1(x);
  power[1] = static_cast<double>(x1);
  if constexpr (N >= 2) {
    const X x2 = x1 * x1;
    power[2] = static_cast<double>(x2);
    if constexpr (N >= 3) {
      const X x3 = x1 * x2;
      power[3] = static_cast<double>(x3);
      if constexpr (N >= 4) {
        const X x4 = x2 * x2;
        power[4] = static_cast<double>(x4);
        if constexpr (N >= 5) power[5] = static_cast<double>(x1 * x4);
        if constexpr (N >= 6) power[6] = static_cast<double>(x2 * x4);
        if constexpr (N >= 7) power[7] = static_cast<double>(x3 * x4);
      }
    }
  }
}

}  // namespace extended
