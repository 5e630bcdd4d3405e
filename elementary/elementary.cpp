// The public logarithms and exponentials: the special arguments, then the fast approximation,
// and the precise one where the fast one cannot decide the rounding.
#include "elementary/elementary.h"

#include <atomic>

#include "elementary/function_approximations.h"
#include "extended/conditions.h"

namespace elementary {
namespace {

using extended::Bits;

constexpr int kInfiniteBiased = extended::kExponentMask;
constexpr Limb kQuietBit = Limb{1} << 62;
constexpr Bits kDefaultNaN = {extended::kIntegerBit | kQuietBit,
                              extended::kSignBit | extended::kExponentMask};
constexpr Bits kPositiveInfinity = {extended::kIntegerBit, extended::kExponentMask};
constexpr Bits kOne = {extended::kIntegerBit, extended::kExponentBias};
constexpr Bits kPositiveZero = {0, 0};

// The kinds of argument, with a finite nonzero one as significand * 2^(exponent - 63), its
// leading bit set.
struct Argument {
  enum Kind { kZero, kFinite, kInfinite, kNaN, kUnsupported } kind;
  bool negative;
  Limb significand;
  int exponent;
};

Argument classify(Bits x) {
  const bool negative = (x.sign_exponent & extended::kSignBit) != 0;
  const int biased = x.sign_exponent & extended::kExponentMask;
  const Limb s = x.significand;
  if (biased == kInfiniteBiased) {
    if ((s & extended::kIntegerBit) == 0) return {Argument::kUnsupported, negative, s, 0};
    return {s == extended::kIntegerBit ? Argument::kInfinite : Argument::kNaN, negative, s, 0};
  }
  if (biased == 0) {  // subnormal or zero (also with the integer bit set: the same value)
    if (s == 0) return {Argument::kZero, negative, 0, 0};
    const int zeros = std::countl_zero(s);
    return {Argument::kFinite, negative, s << zeros, 1 - extended::kExponentBias - zeros};
  }
  if ((s & extended::kIntegerBit) == 0) return {Argument::kUnsupported, negative, s, 0};
  return {Argument::kFinite, negative, s, biased - extended::kExponentBias};
}

Bits quiet(Bits nan) {
  nan.significand |= kQuietBit;
  return nan;
}

// The calls whose precise approximation left the rounding undecided.
std::atomic<std::uint64_t> fallbacks{0};

// Rounds the fast approximation, or else the precise one; should that be undecided too, takes
// the extended value nearest the precise approximation and counts the call in fallbacks. No
// argument is known to reach that: the precise approximations decide every argument whose exact
// result lies farther than 2^-171.4 of a last place from a midpoint, and the closest found by
// tools/search_hard_cases.cpp (hard_cases.h) lie beyond 2^-71 (see kPreciseErrorBound).
template <typename Approximate>
Bits correctly_rounded(Approximate approximate) {
  Bits result;
  if (round_to_extended(approximate.template operator()<kFastLimbs>(), result)) return result;
  Approximation<kPreciseLimbs> precise = approximate.template operator()<kPreciseLimbs>();
  if (!round_to_extended(precise, result)) {
    fallbacks.fetch_add(1, std::memory_order_relaxed);
    precise.error = 0;
    round_to_extended(precise, result);
  }
  return result;
}

Bits logarithm_of(Bits x, Base base) {
  const Argument a = classify(x);
  switch (a.kind) {
    case Argument::kNaN:
      return quiet(x);
    case Argument::kZero:
      extended::raise(extended::kDivideByZero);
      return {extended::kIntegerBit, extended::kSignBit | extended::kExponentMask};
    case Argument::kUnsupported:
      extended::raise(extended::kInvalid);
      return kDefaultNaN;
    case Argument::kInfinite:
    case Argument::kFinite:
      break;
  }
  if (a.negative) {
    extended::raise(extended::kInvalid);
    return kDefaultNaN;
  }
  if (a.kind == Argument::kInfinite) return kPositiveInfinity;
  return correctly_rounded([&]<int N>() { return logarithm<N>(a.significand, a.exponent, base); });
}

Bits exponential_of(Bits x, Base base) {
  const Argument a = classify(x);
  switch (a.kind) {
    case Argument::kNaN:
      return quiet(x);
    case Argument::kZero:
      return kOne;
    case Argument::kUnsupported:
      extended::raise(extended::kInvalid);
      return kDefaultNaN;
    case Argument::kInfinite:
      return a.negative ? kPositiveZero : kPositiveInfinity;
    case Argument::kFinite:
      break;
  }
  // |x| < 2^-65: e^x and 2^x lie within a quarter of a unit of 1.
  if (a.exponent < -65) return kOne;
  Bits result;
  if (a.exponent >= 15) {  // |x| >= 2^15: far beyond the range either way
    result = a.negative ? kPositiveZero : kPositiveInfinity;
  } else {
    result = correctly_rounded(
        [&]<int N>() { return exponential<N>(a.negative, a.significand, a.exponent, base); });
  }
  if (result == kPositiveInfinity) extended::raise(extended::kOverflow);
  return result;
}

}  // namespace

std::uint64_t nearest_fallbacks() {
  return fallbacks.load(std::memory_order_relaxed);
}

extended::Bits log(extended::Bits x) {
  return logarithm_of(x, Base::kE);
}

extended::Bits log2(extended::Bits x) {
  return logarithm_of(x, Base::kTwo);
}

extended::Bits exp(extended::Bits x) {
  return exponential_of(x, Base::kE);
}

extended::Bits exp2(extended::Bits x) {
  return exponential_of(x, Base::kTwo);
}

}  // namespace elementary
