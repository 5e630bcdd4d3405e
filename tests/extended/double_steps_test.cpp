// The steps on doubles of the software arithmetic, double(X(a) * X(b) + X(c)),
// double(X(a) * X(b)), double(X(a) + X(b)), double(X(a) - X(b)) and
// double((X(a) * X(b) + X(c)) * X(d) + X(e)), against the same operations
// on the x87 hardware where this machine has it and against the software emulation everywhere: bit
// for bit and condition for condition, on operands that make the double rounding through 64 bits
// hard (products of few bits, whose 64-bit rounding is a tie, sums that cancel the product's
// leading bits) and on the edges of the range the double arithmetic takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "extended/bit_cast.h"
#include "extended/conditions.h"
#include "extended/platform.h"
#include "extended/software.h"
#include "tests/extended/double_text.h"
#if D2O_X87_LONG_DOUBLE
#include "extended/hardware.h"
#endif

#ifndef D2O_OPERAND_PAIRS
#define D2O_OPERAND_PAIRS 3000000
#endif

namespace extended {
namespace {

// Operands of (a b + c) d + e: doubles of random or short significands at exponents near a
// shared one, each addend near minus what it is added to (the sum cancels) in a third of them,
// and in a tenth one operand from the edges.
class Operands {
 public:
  explicit Operands(std::uint64_t seed) : random_(seed) {}

  struct Five {
    double a, b, c, d, e;
  };

  // With float_b, b is a float: its first 24 bits, at most 2^127 and at least 2^-140.
  Five next(bool float_b = false) {
    const int exponent = static_cast<int>(random_() % 1200) - 600;
    Five t{near(exponent / 2), near(exponent / 2), 0.0, near(0), 0.0};
    if (float_b) t.b = as_float(t.b);
    t.c = addend(t.a * t.b, exponent);
    t.e = addend((t.a * t.b + t.c) * t.d, exponent);
    if (random_() % 10 == 0) {
      double* operands[] = {&t.a, &t.b, &t.c, &t.d, &t.e};
      *operands[random_() % 5] = edge();
      if (float_b) t.b = static_cast<float>(t.b);
    }
    return t;
  }

 private:
  // An addend to sum, of magnitude near 2^exponent.
  double addend(double sum, int exponent) {
    switch (random_() % 3) {
      case 0:  // cancelling: -sum, or moved by a few units in its last place
        return random_() % 2 ? -sum : -bit_cast<double>(bits_of(sum) + (random_() % 9) - 4);
      case 1:
        return near(exponent + static_cast<int>(random_() % 130) - 65);
      default:
        return random_() % 8 == 0 ? 0.0 : near(exponent);
    }
  }
  // A double of magnitude near 2^exponent (within 3 binades) and a random or short significand.
  double near(int exponent) {
    std::uint64_t fraction = random_() & ((std::uint64_t{1} << 52) - 1);
    if (random_() % 2) fraction &= ~std::uint64_t{0} << (random_() % 53);
    const int e = std::clamp(exponent + static_cast<int>(random_() % 7) - 3, -1022, 1023);
    const std::uint64_t sign = random_() % 2 ? std::uint64_t{1} << 63 : 0;
    return bit_cast<double>(sign | static_cast<std::uint64_t>(e + 1023) << 52 | fraction);
  }
  static double as_float(double x) {
    int exponent;
    const double fraction = std::frexp(x, &exponent);
    return std::ldexp(static_cast<float>(fraction), std::clamp(exponent, -139, 128));
  }
  double edge() {
    constexpr double kEdges[] = {
        0.0,
        -0.0,
        1.0,
        0x1p-256,  // the fast path's edges and their neighbours
        0x1.fffffffffffffp-257,
        0x1p256,
        0x1.fffffffffffffp255,
        0x1p512,
        0x1.fffffffffffffp511,
        std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::signaling_NaN(),
    };
    const double x = kEdges[random_() % std::size(kEdges)];
    return random_() % 2 ? -x : x;
  }

  std::mt19937_64 random_;
};

// Reports the first few differences of the step with the reference and counts them.
class Differences {
 public:
  void check(const char* step, const Operands::Five& t, double fast, unsigned fast_raised,
             double reference, unsigned reference_raised, const char* reference_name) {
    if (bits_of(fast) == bits_of(reference) && fast_raised == reference_raised) return;
    if (++count_ <= 10) {
      ADD_FAILURE() << step << "(" << text(t.a) << ", " << text(t.b) << ", " << text(t.c) << ", "
                    << text(t.d) << ", " << text(t.e) << "): " << text(fast) << " raising "
                    << fast_raised << ", " << reference_name << " " << text(reference)
                    << " raising " << reference_raised;
    }
  }
  long count() const { return count_; }

 private:
  long count_ = 0;
};

// The step of SoftwareExtended and the reference, each with the conditions it raised.
template <class Step>
void compare(Differences& differences, const char* name, const Operands::Five& t,
             const char* reference_name, Step step) {
  take();
  const double fast = step(SoftwareExtended{}, t);
  const unsigned fast_raised = take();
#if D2O_X87_LONG_DOUBLE
  const double reference = step(HardwareExtended{}, t);
#else
  const double reference = step(nullptr, t);
#endif
  const unsigned reference_raised = take();
  differences.check(name, t, fast, fast_raised, reference, reference_raised, reference_name);
}

#if D2O_X87_LONG_DOUBLE
constexpr const char* reference_name = "hardware";
#else
constexpr const char* reference_name = "emulation";
#endif

TEST(DoubleSteps, GiveTheBitsAndConditionsOfTheOperationsTheyStandFor) {
  Differences differences;
  Operands operands(20270101);
  for (long i = 0; i < D2O_OPERAND_PAIRS; ++i) {
    const Operands::Five t = operands.next();
    compare(differences, "multiply_add_to_double", t, reference_name, [](auto type, const auto& t) {
      if constexpr (std::is_same_v<decltype(type), std::nullptr_t>)
        return software::emulated_multiply_add_to_double(t.a, t.b, t.c);
      else
        return decltype(type)::multiply_add_to_double(t.a, t.b, t.c);
    });
    compare(differences, "multiply_to_double", t, reference_name, [](auto type, const auto& t) {
      if constexpr (std::is_same_v<decltype(type), std::nullptr_t>)
        return software::emulated_multiply_to_double(t.a, t.b);
      else
        return decltype(type)::multiply_to_double(t.a, t.b);
    });
    // Sums of e and (a b + c) d, which cancel in a third of them, and of a and c, of other
    // exponents.
    compare(differences, "add_to_double", t, reference_name, [](auto type, const auto& t) {
      const double n = (t.a * t.b + t.c) * t.d;
      if constexpr (std::is_same_v<decltype(type), std::nullptr_t>)
        return software::emulated_add_to_double(n, t.e);
      else
        return decltype(type)::add_to_double(n, t.e);
    });
    compare(differences, "subtract_to_double", t, reference_name, [](auto type, const auto& t) {
      if constexpr (std::is_same_v<decltype(type), std::nullptr_t>)
        return software::emulated_subtract_to_double(t.a, t.c);
      else
        return decltype(type)::subtract_to_double(t.a, t.c);
    });
    compare(differences, "multiply_add_twice_to_double", t, reference_name,
            [](auto type, const auto& t) {
              if constexpr (std::is_same_v<decltype(type), std::nullptr_t>)
                return software::emulated_multiply_add_twice_to_double(t.a, t.b, t.c, t.d, t.e);
              else
                return decltype(type)::multiply_add_twice_to_double(t.a, t.b, t.c, t.d, t.e);
            });
  }
  EXPECT_EQ(differences.count(), 0) << "of " << 5 * D2O_OPERAND_PAIRS << " steps";
}

// The steps whose factor b is a float, on the same kinds of operands.
TEST(DoubleSteps, WithAFloatFactorGiveTheBitsAndConditionsOfTheOperations) {
  Differences differences;
  Operands operands(20270103);
  for (long i = 0; i < D2O_OPERAND_PAIRS / 2; ++i) {
    const Operands::Five t = operands.next(true);
    compare(differences, "multiply_add_to_double", t, reference_name, [](auto type, const auto& t) {
      const float b = static_cast<float>(t.b);
      if constexpr (std::is_same_v<decltype(type), std::nullptr_t>)
        return software::emulated_multiply_add_to_double(t.a, b, t.c);
      else
        return decltype(type)::multiply_add_to_double(t.a, b, t.c);
    });
    compare(differences, "multiply_add_twice_to_double", t, reference_name,
            [](auto type, const auto& t) {
              const float b = static_cast<float>(t.b);
              if constexpr (std::is_same_v<decltype(type), std::nullptr_t>)
                return software::emulated_multiply_add_twice_to_double(t.a, b, t.c, t.d, t.e);
              else
                return decltype(type)::multiply_add_twice_to_double(t.a, b, t.c, t.d, t.e);
            });
  }
  EXPECT_EQ(differences.count(), 0) << "of " << D2O_OPERAND_PAIRS << " steps";
}

// The step (X(a) X(b)) (X(c) X(d) + X(e)) + X(f) for a float a, on the same kinds of operands:
// the inner sum cancels its product in a third of them, and f is the rest of the step's
// operands, or minus their value in double arithmetic moved by a few units in the last place.
TEST(DoubleSteps, ScaledMultiplyAddGivesTheBitsAndConditionsOfTheOperations) {
  Differences differences;
  Operands operands(20270107);
  for (long i = 0; i < D2O_OPERAND_PAIRS / 2; ++i) {
    const Operands::Five t = operands.next(true);
    // a near 1, b = e of the operands, and the inner sum a b + c of the operands.
    const float scale = static_cast<float>(t.d);
    const double value = scale * t.e * (t.a * t.b + t.c);
    const double f_cases[] = {t.c, -value, -bit_cast<double>(bits_of(value) + (i % 9) - 4)};
    for (const double f : f_cases) {
      const Operands::Five shown{scale, t.e, t.a, t.b, t.c};
      compare(differences, "scaled_multiply_add_to_double", shown, reference_name,
              [f](auto type, const auto& t) {
                const float a = static_cast<float>(t.a);
                if constexpr (std::is_same_v<decltype(type), std::nullptr_t>) {
                  return software::emulated_scaled_multiply_add_to_double(a, t.b, t.c, t.d, t.e, f);
                } else {
                  using X = decltype(type);
                  if constexpr (std::is_same_v<X, SoftwareExtended>)
                    return X::scaled_multiply_add_to_double(a, t.b, t.c, t.d, t.e, f);
                  else
                    return static_cast<double>((X(a) * X(t.b)) * (X(t.c) * X(t.d) + X(t.e)) + X(f));
                }
              });
    }
  }
  EXPECT_EQ(differences.count(), 0) << "of " << 3 * (D2O_OPERAND_PAIRS / 2) << " steps";
}

// Steps whose double rounding through 64 bits differs from one rounding to a double, worked by
// hand: the fast path must see them and give the 64-bit format's result.
TEST(DoubleSteps, RoundTwiceWhereTheFormatDoes) {
  struct Case {
    double a, b, c, expected;
  };
  const Case cases[] = {
      // (1 + 2^-52)(1 + 2^-12) = 1 + 2^-12 + 2^-52 + 2^-64: the 64-bit rounding is a tie, to
      // even, 1 + 2^-12 + 2^-52; with c = -2^-12 that is 1 + 2^-52 exactly (one rounding of
      // the exact sum would give the same here).
      {1 + 0x1p-52, 1 + 0x1p-12, -0x1p-12, 1 + 0x1p-52},
      // (1 + 2^-11)(1 + 2^-42) = 1 + 2^-11 + 2^-42 + 2^-53: exact in 64 bits, a double tie,
      // to even: 1 + 2^-11 + 2^-42.
      {1 + 0x1p-11, 1 + 0x1p-42, 0.0, 1 + 0x1p-11 + 0x1p-42},
      // (1 + 2^-26)^2 = 1 + 2^-25 + 2^-52 exactly; + 2^-53 + 2^-65 is rounded to 64 bits to
      // 1 + 2^-25 + 2^-52 + 2^-53 (the 2^-65 below half of 2^-63 is lost), a double tie, to
      // even: 1 + 2^-25 + 2^-51. One rounding of the exact sum, above the tie, gives the same.
      {1 + 0x1p-26, 1 + 0x1p-26, 0x1p-53 + 0x1p-65, 1 + 0x1p-25 + 0x1p-51},
      // (1 + 2^-26)^2 + 2^-53 - 2^-65: 64 bits give 1 + 2^-25 + 2^-52 + 2^-53 again (2^-65 is
      // a quarter of the last place), a tie, up to 1 + 2^-25 + 2^-51; one rounding of the
      // exact sum, below the tie, would give 1 + 2^-25 + 2^-52.
      {1 + 0x1p-26, 1 + 0x1p-26, 0x1p-53 - 0x1p-65, 1 + 0x1p-25 + 0x1p-51},
      // (1 + 2^-52)(1 + 2^-12) - 1: the product's 64-bit rounding 1 + 2^-12 + 2^-52 (the tie
      // above) minus 1 is 2^-12 + 2^-52; the exact value 2^-12 + 2^-52 + 2^-64 is a double.
      {1 + 0x1p-52, 1 + 0x1p-12, -1.0, 0x1p-12 + 0x1p-52},
  };
  for (const Case& c : cases) {
    take();
    EXPECT_EQ(bits_of(SoftwareExtended::multiply_add_to_double(c.a, c.b, c.c)), bits_of(c.expected))
        << text(c.a) << " " << text(c.b) << " " << text(c.c);
    EXPECT_EQ(take(), 0u);
  }
}

// Sums just below a power of 2, where the gap below is half the gap above, and exact zeros,
// worked by hand.
TEST(DoubleSteps, SumBelowAPowerOf2RoundsToTheFormatsNeighbours) {
  struct Case {
    double a, b, expected_sum, expected_difference;  // a + b, and a - (-b)
  };
  const Case cases[] = {
      // 1 - 2^-55 is exact in 64 bits, a quarter of the gap below 1 away from it: 1.
      {1.0, -0x1p-55, 1.0, 1.0},
      // 1 - 2^-54 - 2^-66 rounds to 64 bits (last place 2^-64 below 1) to 1 - 2^-54, the
      // double tie between 1 - 2^-53 and 1, to even: 1. One rounding would give 1 - 2^-53.
      {1.0, -(0x1p-54 + 0x1p-66), 1.0, 1.0},
      // 1 - 2^-54 - 2^-62 is exact in 64 bits, below the tie: 1 - 2^-53.
      {1.0, -(0x1p-54 + 0x1p-62), 1 - 0x1p-53, 1 - 0x1p-53},
      // 1 - 2^-54 + 2^-66, above the same tie, rounds to 64 bits to the tie itself: 1 again.
      {1.0, -(0x1p-54 - 0x1p-66), 1.0, 1.0},
      // x + (-x) and x - x are +0 in round to nearest, -0 + -0 is -0.
      {0x1.8p-3, -0x1.8p-3, 0.0, 0.0},
      {-0.0, -0.0, -0.0, -0.0},
  };
  for (const Case& c : cases) {
    take();
    EXPECT_EQ(bits_of(SoftwareExtended::add_to_double(c.a, c.b)), bits_of(c.expected_sum))
        << text(c.a) << " + " << text(c.b);
    EXPECT_EQ(bits_of(SoftwareExtended::subtract_to_double(c.a, -c.b)),
              bits_of(c.expected_difference))
        << text(c.a) << " - " << text(-c.b);
    EXPECT_EQ(take(), 0u);
  }
}

}  // namespace
}  // namespace extended
