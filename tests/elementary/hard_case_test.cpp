// The hard cases of elementary/hard_cases.h, the arguments found by
// elementary/tools/search_hard_cases.cpp whose exact results lie closest to a midpoint between
// two extended values, with their correctly rounded results from MPFR: each function gives that
// result, the precise approximation stays within kPreciseErrorBound and decides the rounding
// itself, and no call falls back to the value nearest an undecided approximation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <span>
#include <string>

#include "elementary/elementary.h"
#include "elementary/function_approximations.h"
#include "elementary/hard_cases.h"

namespace {

using elementary::hard_cases::Case;
using extended::Bits;

struct Function {
  const char* name;
  Bits (*evaluate)(Bits);
  bool logarithm;
  elementary::Base base;
  std::span<const Case> cases;
};

const Function kFunctions[] = {
    {"log", elementary::log, true, elementary::Base::kE, elementary::hard_cases::kLog},
    {"log2", elementary::log2, true, elementary::Base::kTwo, elementary::hard_cases::kLog2},
    {"exp", elementary::exp, false, elementary::Base::kE, elementary::hard_cases::kExp},
    {"exp2", elementary::exp2, false, elementary::Base::kTwo, elementary::hard_cases::kExp2},
};

std::string hex(Bits x) {
  char text[40];
  std::snprintf(text, sizeof text, "%04x:%016llx", x.sign_exponent,
                static_cast<unsigned long long>(x.significand));
  return text;
}

// The approximation of f at the normal argument x with N limbs.
template <int N>
elementary::Approximation<N> approximate(const Function& f, Bits x) {
  const bool negative = (x.sign_exponent & extended::kSignBit) != 0;
  const int exponent = (x.sign_exponent & extended::kExponentMask) - extended::kExponentBias;
  return f.logarithm ? elementary::logarithm<N>(x.significand, exponent, f.base)
                     : elementary::exponential<N>(negative, x.significand, exponent, f.base);
}

class HardCases : public ::testing::TestWithParam<const Function*> {};

TEST_P(HardCases, RoundedByThePreciseApproximation) {
  const Function& f = *GetParam();
  ASSERT_FALSE(f.cases.empty());
  const std::uint64_t fallbacks = elementary::nearest_fallbacks();
  int undecided_by_fast = 0;
  for (const Case& c : f.cases) {
    const Bits x = {c.argument_significand, c.argument_sign_exponent};
    const Bits expected = {c.result_significand, c.result_sign_exponent};
    // A hard case, of a normal argument.
    ASSERT_LT(std::fabs(c.above_midpoint), 0x1p-30) << f.name << "(" << hex(x) << ")";
    ASSERT_NE(x.sign_exponent & extended::kExponentMask, 0) << f.name << "(" << hex(x) << ")";
    EXPECT_EQ(hex(f.evaluate(x)), hex(expected)) << f.name << "(" << hex(x) << ")";
    const auto precise = approximate<elementary::kPreciseLimbs>(f, x);
    EXPECT_LE(precise.error, elementary::kPreciseErrorBound) << f.name << "(" << hex(x) << ")";
    Bits rounded;
    ASSERT_TRUE(elementary::round_to_extended(precise, rounded)) << f.name << "(" << hex(x) << ")";
    EXPECT_EQ(hex(rounded), hex(expected)) << f.name << "(" << hex(x) << ")";
    if (!elementary::round_to_extended(approximate<elementary::kFastLimbs>(f, x), rounded)) {
      ++undecided_by_fast;
    }
  }
  EXPECT_EQ(elementary::nearest_fallbacks(), fallbacks);
  std::printf("%s: %zu hard cases, %d undecided by the fast approximation\n", f.name,
              f.cases.size(), undecided_by_fast);
}

INSTANTIATE_TEST_SUITE_P(Elementary, HardCases,
                         ::testing::Values(&kFunctions[0], &kFunctions[1], &kFunctions[2],
                                           &kFunctions[3]),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
