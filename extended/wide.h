// Unsigned 128-bit integers for the software extended arithmetic: a pair of 64-bit words with
// the few operations the rounding needs. The 64x64->128 product and the 128/64 quotient use
// unsigned __int128 where the compiler has it (the quotient the processor's own division on
// x86-64) and 32-bit halves elsewhere.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

namespace extended::software {

struct Wide {
  std::uint64_t high = 0;
  std::uint64_t low = 0;

  friend bool operator==(const Wide&, const Wide&) = default;
};

constexpr bool less(Wide a, Wide b) {
  return a.high < b.high || (a.high == b.high && a.low < b.low);
}

constexpr Wide add(Wide a, Wide b) {
  const std::uint64_t low = a.low + b.low;
  return {a.high + b.high + (low < a.low ? 1u : 0u), low};
}

constexpr Wide subtract(Wide a, Wide b) {  // a >= b
  return {a.high - b.high - (a.low < b.low ? 1u : 0u), a.low - b.low};
}

constexpr Wide shift_left(Wide a, int n) {  // 0 <= n < 128
  if (n == 0) return a;
  if (n >= 64) return {a.low << (n - 64), 0};
  return {(a.high << n) | (a.low >> (64 - n)), a.low << n};
}

// a shifted right by n >= 0, with any bit shifted out ORed into the lowest bit ("jamming"), so
// that the result still tells an exact value from one a little above it.
constexpr Wide shift_right_jam(Wide a, int n) {
  if (n == 0) return a;
  if (n >= 128) return {0, (a.high | a.low) != 0 ? 1u : 0u};
  Wide shifted;
  std::uint64_t lost;
  if (n >= 64) {
    shifted = {0, n == 64 ? a.high : a.high >> (n - 64)};
    lost = a.low | (n == 64 ? 0 : a.high << (128 - n));
  } else {
    shifted = {a.high >> n, (a.low >> n) | (a.high << (64 - n))};
    lost = a.low << (64 - n);
  }
  shifted.low |= lost != 0 ? 1u : 0u;
  return shifted;
}

constexpr int leading_zeros(Wide a) {
  return a.high != 0 ? std::countl_zero(a.high) : 64 + std::countl_zero(a.low);
}

// The exact product a * b from 32-bit halves.
constexpr Wide multiply_by_halves(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a_low = a & 0xffffffffu, a_high = a >> 32;
  const std::uint64_t b_low = b & 0xffffffffu, b_high = b >> 32;
  const std::uint64_t low_low = a_low * b_low;
  const std::uint64_t high_low = a_high * b_low;
  const std::uint64_t low_high = a_low * b_high;
  const std::uint64_t middle = (low_low >> 32) + (high_low & 0xffffffffu) + low_high;
  return {a_high * b_high + (high_low >> 32) + (middle >> 32),
          (middle << 32) | (low_low & 0xffffffffu)};
}

struct Quotient {
  std::uint64_t quotient;
  std::uint64_t remainder;
};

// (n.high * 2^64 + n.low) / d with d >= 2^63 and n.high < d, so that the quotient fits in 64
// bits: the schoolbook division by the two 32-bit digits of d.
constexpr Quotient divide_by_halves(Wide n, std::uint64_t d) {
  constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
  const std::uint64_t d_high = d >> 32, d_low = d & 0xffffffffu;
  const std::uint64_t n_high = n.low >> 32, n_low = n.low & 0xffffffffu;
  // First digit: (n.high * 2^32 + n_high) / d.
  std::uint64_t q1 = n.high / d_high;
  std::uint64_t r = n.high - q1 * d_high;
  while (q1 >= kBase || q1 * d_low > ((r << 32) | n_high)) {
    --q1;
    r += d_high;
    if (r >= kBase) break;
  }
  const std::uint64_t partial = (n.high << 32) + n_high - q1 * d;
  // Second digit: (partial * 2^32 + n_low) / d.
  std::uint64_t q0 = partial / d_high;
  r = partial - q0 * d_high;
  while (q0 >= kBase || q0 * d_low > ((r << 32) | n_low)) {
    --q0;
    r += d_high;
    if (r >= kBase) break;
  }
  return {(q1 << 32) | q0, (partial << 32) + n_low - q0 * d};
}

// The exact product a * b.
constexpr Wide multiply(std::uint64_t a, std::uint64_t b) {
#ifdef __SIZEOF_INT128__
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
  return multiply_by_halves(a, b);
#endif
}

// The quotient and remainder of divide_by_halves, with the same conditions on n and d. On
// x86-64 one divq instruction, which divides the 128 bits rdx:rax by a 64-bit divisor and faults
// only when the quotient does not fit in 64 bits, which n.high < d excludes (the compiler's
// 128-bit division calls a library routine for the general 128-bit quotient).
constexpr Quotient divide(Wide n, std::uint64_t d) {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
  if (!std::is_constant_evaluated()) {
    std::uint64_t quotient, remainder;
    asm("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(n.low), "d"(n.high), "rm"(d) : "cc");
    return {quotient, remainder};
  }
#endif
#ifdef __SIZEOF_INT128__
  const unsigned __int128 numerator = (static_cast<unsigned __int128>(n.high) << 64) | n.low;
  return {static_cast<std::uint64_t>(numerator / d), static_cast<std::uint64_t>(numerator % d)};
#else
  return divide_by_halves(n, d);
#endif
}

}  // namespace extended::software
