#include "elementary/approximation.h"

namespace elementary {
namespace {

constexpr int kMinimumBiasedNormal = 1;
constexpr int kInfiniteBiased = 0x7fff;

// |a - b| of two N-limb integers.
template <int N>
Fixed<N> distance(const Fixed<N>& a, const Fixed<N>& b) {
  return a < b ? b - a : a - b;
}

// True when d > e.
template <int N>
bool exceeds(const Fixed<N>& d, Limb e) {
  ELEMENTARY_UNROLL
  for (int i = 1; i < N; ++i) {
    if (d.limb[i] != 0) return true;
  }
  return d.limb[0] > e;
}

extended::Bits signed_bits(bool negative, int biased, Limb significand) {
  return {significand, static_cast<std::uint16_t>((negative ? extended::kSignBit : 0) | biased)};
}

}  // namespace

template <int N>
bool round_to_extended_in_full(const Approximation<N>& a, extended::Bits& out) {
  if (is_zero(a.significand)) {
    out = signed_bits(a.negative, 0, 0);
    return true;
  }
  if (a.error >= Limb{1} << 60) return false;
  // The value lies in [2^(exponent-1), 2^exponent): its biased exponent, if normal, and the
  // number of significand bits the format keeps there (fewer than 64 below the normal range).
  int biased = a.exponent + extended::kExponentBias - 1;
  if (biased >= kInfiniteBiased) {
    out = signed_bits(a.negative, kInfiniteBiased, extended::kIntegerBit);
    return true;
  }
  const int kept = biased >= kMinimumBiasedNormal ? 64 : 63 + biased;
  if (kept < 0) {
    // Below half the smallest subnormal, unless the error reaches 2^exponent.
    if (a.significand.limb[N - 1] == ~Limb{0}) return false;
    out = signed_bits(a.negative, 0, 0);
    return true;
  }
  const int shift = 64 * N - kept;  // at least 64
  Fixed<N> low = a.significand;     // the bits below the last place kept
  if (kept == 64) {
    low.limb[N - 1] = 0;
  } else if (kept != 0) {
    low = shift_right(shift_left(a.significand, kept), kept);
  }
  Fixed<N> half;
  half.limb[(shift - 1) / 64] = Limb{1} << ((shift - 1) % 64);
  const Fixed<N> d = distance(low, half);
  const bool tie = is_zero(d);
  if (a.error != 0 && !exceeds(d, a.error)) return false;  // a midpoint within the bound
  Limb r = kept == 64  ? a.significand.limb[N - 1]
           : kept == 0 ? 0
                       : shift_right(a.significand, shift).limb[0];
  const bool up = tie ? (r & 1) != 0 : half < low;
  if (up) {
    ++r;
    if (kept == 64 && r == 0) {  // carried into the next binade
      r = extended::kIntegerBit;
      ++biased;
      if (biased >= kInfiniteBiased) {
        out = signed_bits(a.negative, kInfiniteBiased, extended::kIntegerBit);
        return true;
      }
    }
  }
  if (kept == 64) {
    out = signed_bits(a.negative, biased, r);
  } else {
    // Subnormal: r units of 2^-16445; 2^63 of them is the smallest normal value.
    out = signed_bits(a.negative, (r & extended::kIntegerBit) != 0 ? 1 : 0, r);
  }
  return true;
}

template bool round_to_extended_in_full(const Approximation<2>&, extended::Bits&);
template bool round_to_extended_in_full(const Approximation<4>&, extended::Bits&);

}  // namespace elementary
