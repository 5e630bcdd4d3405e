#include "tests/elementary/functions.h"

#include <bit>
#include <cstring>

#include "elementary/elementary.h"

namespace elementary_test {

const Function kLog = {"log", elementary::log, mpfr_log, true, elementary::Base::kE};
const Function kLog2 = {"log2", elementary::log2, mpfr_log2, true, elementary::Base::kTwo};
const Function kExp = {"exp", elementary::exp, mpfr_exp, false, elementary::Base::kE};
const Function kExp2 = {"exp2", elementary::exp2, mpfr_exp2, false, elementary::Base::kTwo};

bool approximated(const Function& f, extended::Bits x, bool& negative,
                  elementary::Limb& significand, int& exponent) {
  negative = (x.sign_exponent & extended::kSignBit) != 0;
  const int biased = x.sign_exponent & extended::kExponentMask;
  if (biased == extended::kExponentMask || x.significand == 0) return false;
  const int zeros = std::countl_zero(x.significand);
  significand = x.significand << zeros;
  exponent = (biased == 0 ? 1 : biased) - extended::kExponentBias - zeros;
  if (f.logarithm) return !negative;
  return exponent >= -65 && exponent < 15;
}

elementary::Approximation<elementary::kFastLimbs> fast(const Function& f, extended::Bits x) {
  bool negative = false;
  elementary::Limb significand = 0;
  int exponent = 0;
  approximated(f, x, negative, significand, exponent);
  return f.logarithm ? elementary::logarithm<elementary::kFastLimbs>(significand, exponent, f.base)
                     : elementary::exponential<elementary::kFastLimbs>(negative, significand,
                                                                       exponent, f.base);
}

elementary::Approximation<elementary::kPreciseLimbs> precise(const Function& f, extended::Bits x) {
  bool negative = false;
  elementary::Limb significand = 0;
  int exponent = 0;
  approximated(f, x, negative, significand, exponent);
  return f.logarithm
             ? elementary::logarithm<elementary::kPreciseLimbs>(significand, exponent, f.base)
             : elementary::exponential<elementary::kPreciseLimbs>(negative, significand, exponent,
                                                                  f.base);
}

extended::Bits from_double(double d) {
  std::uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  const std::uint16_t sign = (u >> 63) != 0 ? extended::kSignBit : 0;
  const int biased = static_cast<int>((u >> 52) & 0x7ff);
  const std::uint64_t fraction = u & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0 && fraction == 0) return {0, sign};
  if (biased == 0x7ff) {
    return {extended::kIntegerBit | (fraction << 11), std::uint16_t(sign | 0x7fff)};
  }
  std::uint64_t significand = (biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52));
  int exponent = (biased == 0 ? 1 : biased) - 1023;  // of bit 52
  const int zeros = std::countl_zero(significand) - 11;
  significand <<= 11 + zeros;
  exponent -= zeros;
  return {significand, static_cast<std::uint16_t>(sign | (exponent + extended::kExponentBias))};
}

extended::Bits with_random_low_bits(double d, std::mt19937_64& random) {
  extended::Bits x = from_double(d);
  x.significand = (x.significand & ~std::uint64_t{0x7ff}) | (random() & 0x7ff);
  return x;
}

extended::Bits random_finite(std::mt19937_64& random, bool signed_values) {
  const std::uint64_t r = random();
  const int biased = static_cast<int>(r % 0x7fff);  // 0 to 32766
  std::uint64_t significand = random();
  if (biased == 0) {
    significand &= ~extended::kIntegerBit;
  } else {
    significand |= extended::kIntegerBit;
  }
  const std::uint16_t sign = signed_values && ((r >> 63) != 0) ? extended::kSignBit : 0;
  return {significand, static_cast<std::uint16_t>(sign | biased)};
}

extended::Bits next_up(extended::Bits x) {
  const bool negative = (x.sign_exponent & extended::kSignBit) != 0;
  int biased = x.sign_exponent & extended::kExponentMask;
  std::uint64_t s = x.significand;
  if (s == 0 && biased == 0) return {1, 0};  // +-0: the smallest subnormal
  if (!negative) {
    ++s;
    if (s == 0) {
      s = extended::kIntegerBit;
      ++biased;
    } else if (biased == 0 && s == extended::kIntegerBit) {
      biased = 1;
    }
  } else {
    if (biased > 1 && s == extended::kIntegerBit) {
      s = ~std::uint64_t{0};
      --biased;
    } else {
      --s;
      if (biased == 1 && s == extended::kIntegerBit - 1) biased = 0;
    }
  }
  return {s, static_cast<std::uint16_t>((negative ? extended::kSignBit : 0) | biased)};
}

}  // namespace elementary_test
