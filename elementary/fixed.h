// Unsigned fixed-point numbers of N 64-bit limbs (least significant limb first) and the few
// operations the logarithms and exponentials need, on integers only. The 64x64->128-bit product
// uses unsigned __int128 where the compiler has it and a portable product of 32-bit halves
// elsewhere; the carries of sums go through the add-with-carry instructions on x86-64 and
// through comparisons elsewhere. ELEMENTARY_PORTABLE_PRODUCT selects the portable forms of both,
// so that a test can check them. All give the same bits.
#pragma once

#include <bit>
#include <cstdint>
#if (defined(__x86_64__) || defined(_M_X64)) && !defined(ELEMENTARY_PORTABLE_PRODUCT)
#define ELEMENTARY_CARRY_INSTRUCTIONS 1
#include <immintrin.h>
#endif

// Before each loop over the limbs of a number or a few terms: unroll it whole, as the compiler
// does at -O3 but not at -O2 (where the loops over two limbs stay loops, with their counters and
// their arrays in memory).
#if defined(__GNUC__) || defined(__clang__)
#define ELEMENTARY_UNROLL _Pragma("GCC unroll 16")
#else
#define ELEMENTARY_UNROLL
#endif

// Before a small routine on the fast path that the compiler would otherwise call out of line:
// inline it into every caller.
#if defined(__GNUC__) || defined(__clang__)
#define ELEMENTARY_ALWAYS_INLINE [[gnu::always_inline]] inline
#elif defined(_MSC_VER)
#define ELEMENTARY_ALWAYS_INLINE __forceinline
#else
#define ELEMENTARY_ALWAYS_INLINE inline
#endif

namespace elementary {

using Limb = std::uint64_t;

// The 128-bit product of two limbs.
struct Product {
  Limb high;
  Limb low;
};

#if defined(__SIZEOF_INT128__) && !defined(ELEMENTARY_PORTABLE_PRODUCT)
#define ELEMENTARY_NATIVE_PRODUCT 1
inline Product multiply(Limb a, Limb b) {
  const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
  return {static_cast<Limb>(p >> 64), static_cast<Limb>(p)};
}
#else
inline Product multiply(Limb a, Limb b) {
  const Limb a0 = a & 0xffffffffu, a1 = a >> 32, b0 = b & 0xffffffffu, b1 = b >> 32;
  const Limb p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  const Limb middle = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xffffffffu)};
}
#endif

// a + b + carry_in in one limb; carry_out gets the carry (0, 1 or 2).
inline Limb add_carry(Limb a, Limb b, Limb carry_in, Limb& carry_out) {
  const Limb s = a + b;
  const Limb t = s + carry_in;
  carry_out = Limb{s < a} + Limb{t < s};
  return t;
}

// a - b - borrow_in in one limb; borrow_out gets the borrow (0 or 1).
inline Limb sub_borrow(Limb a, Limb b, Limb borrow_in, Limb& borrow_out) {
  const Limb d = a - b;
  const Limb e = d - borrow_in;
  borrow_out = Limb{a < b} + Limb{d < borrow_in};
  return e;
}

template <int N>
struct Fixed {
  Limb limb[N] = {};  // limb[0] least significant
};

// a + b + carry (0 or 1) in one limb, the carry updated; on x86-64 through the instruction that
// chains it, elsewhere (and with ELEMENTARY_PORTABLE_PRODUCT) by comparisons: the same bits.
inline Limb add_chained(Limb a, Limb b, unsigned char& carry) {
#ifdef ELEMENTARY_CARRY_INSTRUCTIONS
  unsigned long long sum;
  carry = _addcarry_u64(carry, a, b, &sum);
  return sum;
#else
  Limb c;
  const Limb sum = add_carry(a, b, carry, c);
  carry = static_cast<unsigned char>(c);
  return sum;
#endif
}

// a - b - borrow (0 or 1) in one limb, the borrow updated.
inline Limb sub_chained(Limb a, Limb b, unsigned char& borrow) {
#ifdef ELEMENTARY_CARRY_INSTRUCTIONS
  unsigned long long difference;
  borrow = _subborrow_u64(borrow, a, b, &difference);
  return difference;
#else
  Limb c;
  const Limb difference = sub_borrow(a, b, borrow, c);
  borrow = static_cast<unsigned char>(c);
  return difference;
#endif
}

// a + b modulo 2^(64N).
template <int N>
Fixed<N> operator+(const Fixed<N>& a, const Fixed<N>& b) {
  Fixed<N> r;
  unsigned char carry = 0;
  ELEMENTARY_UNROLL
  for (int i = 0; i < N; ++i) r.limb[i] = add_chained(a.limb[i], b.limb[i], carry);
  return r;
}

// a - b modulo 2^(64N).
template <int N>
Fixed<N> operator-(const Fixed<N>& a, const Fixed<N>& b) {
  Fixed<N> r;
  unsigned char borrow = 0;
  ELEMENTARY_UNROLL
  for (int i = 0; i < N; ++i) r.limb[i] = sub_chained(a.limb[i], b.limb[i], borrow);
  return r;
}

// a - b when subtract, else a + b, modulo 2^(64N), without a branch: b's limbs complemented
// and one carried in for the difference.
template <int N>
Fixed<N> add_or_subtract(const Fixed<N>& a, const Fixed<N>& b, bool subtract) {
  const Limb mask = Limb{0} - Limb{subtract};
  Fixed<N> r;
  unsigned char carry = subtract ? 1 : 0;
  ELEMENTARY_UNROLL
  for (int i = 0; i < N; ++i) r.limb[i] = add_chained(a.limb[i], b.limb[i] ^ mask, carry);
  return r;
}

// -a when negate, else a, modulo 2^(64N), without a branch.
template <int N>
Fixed<N> negate_if(const Fixed<N>& a, bool negate) {
  return add_or_subtract(Fixed<N>{}, a, negate);
}

template <int N>
bool operator<(const Fixed<N>& a, const Fixed<N>& b) {
  ELEMENTARY_UNROLL
  for (int i = N - 1; i >= 0; --i) {
    if (a.limb[i] != b.limb[i]) return a.limb[i] < b.limb[i];
  }
  return false;
}

template <int N>
bool is_zero(const Fixed<N>& a) {
  Limb any = 0;
  ELEMENTARY_UNROLL
  for (int i = 0; i < N; ++i) any |= a.limb[i];
  return any == 0;
}

// floor(a * b / 2^(64N)): the product of two fractions of N limbs, truncated to N limbs (the
// error is below one unit of the last limb).
template <int N>
Fixed<N> multiply_high(const Fixed<N>& a, const Fixed<N>& b) {
  if constexpr (N == 2) {
    // a1 b1 2^128 + (a1 b0 + a0 b1) 2^64 + a0 b0, keeping the carries into the upper limbs.
    const Product p11 = multiply(a.limb[1], b.limb[1]), p10 = multiply(a.limb[1], b.limb[0]),
                  p01 = multiply(a.limb[0], b.limb[1]), p00 = multiply(a.limb[0], b.limb[0]);
    unsigned char c = 0;
    const Limb middle = add_chained(p10.low, p01.low, c);  // the limb of 2^64, for its carries
    Limb low = add_chained(p11.low, p10.high, c);
    Limb high = add_chained(p11.high, 0, c);
    c = 0;
    add_chained(middle, p00.high, c);
    low = add_chained(low, p01.high, c);
    high = add_chained(high, 0, c);  // the product is below 2^256: no carry out
    return {{low, high}};
  }
  Limb product[2 * N] = {};
  ELEMENTARY_UNROLL
  for (int i = 0; i < N; ++i) {
    Limb carry = 0;
    ELEMENTARY_UNROLL
    for (int j = 0; j < N; ++j) {
      const Product p = multiply(a.limb[i], b.limb[j]);
      Limb c;
      product[i + j] = add_carry(product[i + j], p.low, carry, c);
      carry = p.high + c;  // a * b + two limbs < 2^128: no carry out
    }
    product[i + N] = carry;
  }
  Fixed<N> r;
  ELEMENTARY_UNROLL
  for (int i = 0; i < N; ++i) r.limb[i] = product[N + i];
  return r;
}

// The short product of two fractions of N limbs: a * b / 2^(64N) below the exact value by less
// than kShortProductError<N> units of the last limb. With two limbs it leaves out the product of
// the low limbs and the carries out of the limb of 2^64 (3 units), with more it is multiply_high
// (1 unit).
template <int N>
constexpr Limb kShortProductError = N == 2 ? 3 : 1;

template <int N>
Fixed<N> short_product(const Fixed<N>& a, const Fixed<N>& b) {
  if constexpr (N == 2) {
    const Product p11 = multiply(a.limb[1], b.limb[1]);
    const Limb p10 = multiply(a.limb[1], b.limb[0]).high, p01 = multiply(a.limb[0], b.limb[1]).high;
    unsigned char c = 0;
    Limb low = add_chained(p11.low, p10, c);
    Limb high = add_chained(p11.high, 0, c);
    c = 0;
    low = add_chained(low, p01, c);
    high = add_chained(high, 0, c);
    return {{low, high}};
  } else {
    return multiply_high(a, b);
  }
}

// a^2 / 2^128 for a fraction of two limbs whose top limb is below 2^63, from the square of the
// top limb and twice the product of the two limbs: below the exact value by less than 2 units of
// the last limb.
inline Fixed<2> short_square(const Fixed<2>& a) {
  const Product p11 = multiply(a.limb[1], a.limb[1]), p10 = multiply(a.limb[1], a.limb[0]);
  const Limb twice = (p10.high << 1) | (p10.low >> 63);  // floor(2 a1 a0 / 2^64)
  unsigned char c = 0;
  const Limb low = add_chained(p11.low, twice, c);
  return {{low, add_chained(p11.high, 0, c)}};
}

// a * k exactly, in N + 1 limbs.
template <int N>
Fixed<N + 1> multiply_limb(const Fixed<N>& a, Limb k) {
  Fixed<N + 1> r;
  Limb high = 0;  // of the previous limb's product
  unsigned char c = 0;
  ELEMENTARY_UNROLL
  for (int i = 0; i < N; ++i) {
    const Product p = multiply(a.limb[i], k);
    r.limb[i] = add_chained(p.low, high, c);
    high = p.high;
  }
  r.limb[N] = add_chained(high, 0, c);  // a * k < 2^(64(N+1)): no carry out
  return r;
}

// a / 2^s, truncated (0 <= s < 64N).
template <int N>
Fixed<N> shift_right(const Fixed<N>& a, int s) {
  Fixed<N> r;
  const int limbs = s / 64, bits = s % 64;
  ELEMENTARY_UNROLL
  for (int i = 0; i + limbs < N; ++i) {
    Limb v = a.limb[i + limbs] >> bits;
    if (bits != 0 && i + limbs + 1 < N) v |= a.limb[i + limbs + 1] << (64 - bits);
    r.limb[i] = v;
  }
  return r;
}

// a * 2^s modulo 2^(64N) (0 <= s < 64N).
template <int N>
Fixed<N> shift_left(const Fixed<N>& a, int s) {
  Fixed<N> r;
  const int limbs = s / 64, bits = s % 64;
  ELEMENTARY_UNROLL
  for (int i = N - 1; i >= limbs; --i) {
    Limb v = a.limb[i - limbs] << bits;
    if (bits != 0 && i - limbs - 1 >= 0) v |= a.limb[i - limbs - 1] >> (64 - bits);
    r.limb[i] = v;
  }
  return r;
}

// The 64 bits of a from bit position p up (bits beyond the top are 0; 0 <= p < 64N).
template <int N>
Limb bits_at(const Fixed<N>& a, int p) {
  const int i = p / 64, b = p % 64;
  const Limb low = a.limb[i] >> b;
  if (b == 0 || i + 1 >= N) return low;
  return low | (a.limb[i + 1] << (64 - b));
}

// The number of leading zero bits of a (64N for zero).
template <int N>
int leading_zeros(const Fixed<N>& a) {
  ELEMENTARY_UNROLL
  for (int i = N - 1; i >= 0; --i) {
    if (a.limb[i] != 0) return (N - 1 - i) * 64 + std::countl_zero(a.limb[i]);
  }
  return 64 * N;
}

// The N most significant limbs of a table entry of M >= N limbs (the value truncated).
template <int N, int M>
Fixed<N> leading(const Limb (&entry)[M]) {
  Fixed<N> r;
  ELEMENTARY_UNROLL
  for (int i = 0; i < N; ++i) r.limb[i] = entry[M - N + i];
  return r;
}

}  // namespace elementary
