// The results and conditions of both implementations of the extended type where IEEE 754 fixes
// them: division by zero, overflow (also of a narrowing to float or double), invalid operations,
// quiet underflow, signed zeros and ties to even.
#include "extended/conditions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "extended/platform.h"
#include "extended/software.h"
#if D2O_X87_LONG_DOUBLE
#include "extended/hardware.h"
#endif

namespace extended {
namespace {

#if D2O_X87_LONG_DOUBLE
using Implementations = ::testing::Types<SoftwareExtended, HardwareExtended>;
#else
using Implementations = ::testing::Types<SoftwareExtended>;
#endif

template <class T>
class ExtendedConditions : public ::testing::Test {};
TYPED_TEST_SUITE(ExtendedConditions, Implementations);

constexpr unsigned kNone = 0;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The largest finite value and the smallest subnormal of the extended format.
constexpr Bits kMax{0xffffffffffffffffu, 0x7ffe};
constexpr Bits kMinSubnormal{1, 0};

bool same(double a, double b) {
  return std::isnan(a) ? std::isnan(b) : a == b && std::signbit(a) == std::signbit(b);
}

TYPED_TEST(ExtendedConditions, ArithmeticRaisesWhatItMeets) {
  using X = TypeParam;
  struct Case {
    const char* what;
    std::function<X()> compute;
    double expected;  // the result rounded to double
    unsigned conditions;
  };
  const X one(1), zero(0), inf(kInf);
  const Case cases[] = {
      {"1 / 0", [&] { return one / zero; }, kInf, kDivideByZero},
      {"-1 / 0", [&] { return -one / zero; }, -kInf, kDivideByZero},
      {"1 / -0", [&] { return one / -zero; }, -kInf, kDivideByZero},
      {"0 / 0", [&] { return zero / zero; }, kNaN, kInvalid},
      {"inf / inf", [&] { return inf / inf; }, kNaN, kInvalid},
      {"inf / 0", [&] { return inf / zero; }, kInf, kNone},
      {"1 / inf", [&] { return one / inf; }, 0.0, kNone},
      {"max * 2", [&] { return X(kMax) * X(2); }, kInf, kOverflow},
      {"max + max", [&] { return X(kMax) + X(kMax); }, kInf, kOverflow},
      {"-max - max", [&] { return -X(kMax) - X(kMax); }, -kInf, kOverflow},
      {"max / 0.5", [&] { return X(kMax) / X(0.5); }, kInf, kOverflow},
      {"inf - inf", [&] { return inf - inf; }, kNaN, kInvalid},
      {"0 * inf", [&] { return zero * inf; }, kNaN, kInvalid},
      {"inf * -1", [&] { return inf * -one; }, -kInf, kNone},
      {"max * 2 + 1", [&] { return multiply_add(X(kMax), X(2), one); }, kInf, kOverflow},
      {"max * 2 - inf", [&] { return multiply_add(X(kMax), X(2), -inf); }, kNaN,
       kOverflow | kInvalid},
      {"0 * inf + 1", [&] { return multiply_add(zero, inf, one); }, kNaN, kInvalid},
      {"max * 1 + max", [&] { return multiply_add(X(kMax), one, X(kMax)); }, kInf, kOverflow},
      {"NaN + 1", [&] { return X(kNaN) + one; }, kNaN, kNone},
      {"sqrt(-1)", [&] { return sqrt(-one); }, kNaN, kInvalid},
      {"sqrt(-0)", [&] { return sqrt(-zero); }, -0.0, kNone},
      {"sqrt(4)", [&] { return sqrt(X(4)); }, 2.0, kNone},
      {"1 - 1", [&] { return one - one; }, 0.0, kNone},
      {"-0 + -0", [&] { return -zero + -zero; }, -0.0, kNone},
      {"-0 - 0", [&] { return -zero - zero; }, -0.0, kNone},
      // Underflow is no condition; the smallest subnormal times 1/2 is a tie, to even: 0.
      {"min * 0.5", [&] { return X(kMinSubnormal) * X(0.5); }, 0.0, kNone},
      {"min * 1e-300", [&] { return X(kMinSubnormal) * X(1e-300); }, 0.0, kNone},
      // 1.5 times the smallest subnormal is a tie, to the even 2 times.
      {"3 min * 0.5 / min", [&] { return X(kMinSubnormal) * X(3) * X(0.5) / X(kMinSubnormal); },
       2.0, kNone},
      {"nearest_integer(2.5)", [&] { return nearest_integer(X(2.5)); }, 2.0, kNone},
      {"nearest_integer(-3.5)", [&] { return nearest_integer(X(-3.5)); }, -4.0, kNone},
      {"nearest_integer(0.5)", [&] { return nearest_integer(X(0.5)); }, 0.0, kNone},
      {"nearest_integer(-0.25)", [&] { return nearest_integer(X(-0.25)); }, -0.0, kNone},
  };
  for (const Case& c : cases) {
    take();
    const X result = c.compute();
    const unsigned raised = take();
    const double value = static_cast<double>(result);
    EXPECT_TRUE(same(value, c.expected)) << c.what << ": " << value;
    EXPECT_EQ(raised, c.conditions) << c.what;
    EXPECT_EQ(take(), kNone) << c.what << ": the narrowing raised a condition";
  }
}

TYPED_TEST(ExtendedConditions, NarrowingOverflowsOnlyFromAFiniteValue) {
  using X = TypeParam;
  const float kFloatMax = std::numeric_limits<float>::max();
  const double kDoubleMax = std::numeric_limits<double>::max();
  // FLT_MAX + half its unit in the last place is a tie between FLT_MAX (odd) and 2^128 (even).
  const X float_tie = X(kFloatMax) + X(std::ldexp(1.0, 103));
  const X float_below_tie = X(kFloatMax) + X(std::ldexp(0.99, 103));
  const X double_tie = X(kDoubleMax) + X(std::ldexp(1.0, 970));
  struct Case {
    const char* what;
    X value;
    bool to_float;
    double expected;
    unsigned conditions;
  };
  const Case cases[] = {
      {"1e39 to float", X(1e39), true, kInf, kOverflow},
      {"-1e39 to float", X(-1e39), true, -kInf, kOverflow},
      {"tie above FLT_MAX to float", float_tie, true, kInf, kOverflow},
      {"below the tie to float", float_below_tie, true, kFloatMax, kNone},
      {"tie above DBL_MAX to double", double_tie, false, kInf, kOverflow},
      {"max to double", X(kMax), false, kInf, kOverflow},
      {"inf to float", X(kInf), true, kInf, kNone},
      {"NaN to double", X(kNaN), false, kNaN, kNone},
      {"2^-150 to float", X(std::ldexp(1.0, -150)), true, 0.0, kNone},  // a tie, to even 0
      {"3 2^-150 to float", X(std::ldexp(3.0, -150)), true, std::ldexp(1.0, -148), kNone},
      {"2^-1075 to double", X(std::ldexp(1.0, -1074)) * X(0.5), false, 0.0, kNone},
  };
  for (const Case& c : cases) {
    take();
    const double value = c.to_float ? static_cast<double>(static_cast<float>(c.value))
                                    : static_cast<double>(c.value);
    EXPECT_TRUE(same(value, c.expected)) << c.what << ": " << value;
    EXPECT_EQ(take(), c.conditions) << c.what;
  }
}

TYPED_TEST(ExtendedConditions, ComparisonsAndIntegers) {
  using X = TypeParam;
  const X one(1), nan(kNaN), zero(0);
  take();
  EXPECT_FALSE(nan == nan);
  EXPECT_TRUE(nan != one);
  EXPECT_TRUE(zero == -zero);
  EXPECT_FALSE(zero < -zero);
  EXPECT_EQ(take(), kNone) << "a quiet comparison with a quiet NaN";
  EXPECT_FALSE(nan < one);
  EXPECT_EQ(take(), kInvalid);
  EXPECT_FALSE(one >= nan);
  EXPECT_EQ(take(), kInvalid);
  EXPECT_TRUE(-one < zero);
  EXPECT_TRUE(X(kMinSubnormal) > zero);
  EXPECT_TRUE(-X(kMax) < -one);

  EXPECT_EQ(round_to_int64(X(2.5)), 2);
  EXPECT_EQ(round_to_int64(X(-2.5)), -2);
  EXPECT_EQ(round_to_int64(X(3.5)), 4);
  EXPECT_EQ(round_to_int64(X(INT64_MIN)), INT64_MIN);
  EXPECT_EQ(round_to_int64(X(INT64_MAX)), INT64_MAX);
  EXPECT_EQ(take(), kNone);
  EXPECT_EQ(round_to_int64(X(INT64_MAX) + one), INT64_MIN);  // 2^63 is out of range
  EXPECT_EQ(take(), kInvalid);
  EXPECT_EQ(round_to_int64(nan), INT64_MIN);
  EXPECT_EQ(take(), kInvalid);
  EXPECT_EQ(static_cast<double>(X(INT64_MIN)), -0x1p63);
  EXPECT_EQ(X(INT64_MAX).bits(), (Bits{0xfffffffffffffffeu, 16383 + 62}));  // 63 ones
}

TYPED_TEST(ExtendedConditions, EncodingsThatAreNoValueAreInvalidOperands) {
  using X = TypeParam;
  take();
  const X unnormal(Bits{0x4000000000000000u, 16383});
  EXPECT_EQ(take(), kInvalid);
  EXPECT_TRUE(is_nan(unnormal));
  // A pseudo-denormal is the normal number with exponent 1.
  const X pseudo_denormal(Bits{0x8000000000000000u, 0});
  EXPECT_EQ(take(), kNone);
  EXPECT_EQ(pseudo_denormal.bits(), (Bits{0x8000000000000000u, 1}));
  // A signaling NaN operand is invalid; the result is quieted.
  const X signaling(Bits{0x8000000000000001u, 0x7fff});
  EXPECT_EQ(take(), kNone);
  EXPECT_EQ((signaling + X(1)).bits(), (Bits{0xc000000000000001u, 0x7fff}));
  EXPECT_EQ(take(), kInvalid);
}

}  // namespace
}  // namespace extended
