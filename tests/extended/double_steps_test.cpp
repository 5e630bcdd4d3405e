// The steps on doubles of the software arithmetic, double(X(a) * X(b) + X(c)) and
// double(X(a) * X(b)), against the same operations on the x87 hardware where this machine has it
// and against the software emulation everywhere: bit for bit and condition for condition, on
// operands that make the double rounding through 64 bits hard (products of few bits, whose
// 64-bit rounding is a tie, sums that cancel the product's leading bits) and on the edges of the
// range the double arithmetic takes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "extended/bit_cast.h"
#include "extended/conditions.h"
#include "extended/platform.h"
#include "extended/software.h"
#if D2O_X87_LONG_DOUBLE
#include "extended/hardware.h"
#endif

#ifndef D2O_OPERAND_PAIRS
#define D2O_OPERAND_PAIRS 3000000
#endif

namespace extended {
namespace {

std::uint64_t bits_of(double x) {
  return bit_cast<std::uint64_t>(x);
}

// Operand triples: doubles of random or short significands at exponents near a shared one, c
// near -a b (the sum cancels) in a third of them, and in a tenth one operand from the edges.
class Triples {
 public:
  explicit Triples(std::uint64_t seed) : random_(seed) {}

  struct Triple {
    double a, b, c;
  };

  Triple next() {
    const int exponent = static_cast<int>(random_() % 1200) - 600;
    Triple t{near(exponent / 2), near(exponent / 2), 0.0};
    switch (random_() % 3) {
      case 0: {  // cancelling: -(a b) rounded, moved by a few units in its last place
        const double product = t.a * t.b;
        t.c = -bit_cast<double>(bits_of(product) + (random_() % 9) - 4);
        if (random_() % 2) t.c = -product;
        break;
      }
      case 1:
        t.c = near(exponent + static_cast<int>(random_() % 130) - 65);
        break;
      default:
        t.c = random_() % 8 == 0 ? 0.0 : near(exponent);
        break;
    }
    if (random_() % 10 == 0) {
      double& x = random_() % 3 == 0 ? t.a : random_() % 2 ? t.b : t.c;
      x = edge();
    }
    return t;
  }

 private:
  // A double of magnitude near 2^exponent (within 3 binades) and a random or short significand.
  double near(int exponent) {
    std::uint64_t fraction = random_() & ((std::uint64_t{1} << 52) - 1);
    if (random_() % 2) fraction &= ~std::uint64_t{0} << (random_() % 53);
    const int e = std::clamp(exponent + static_cast<int>(random_() % 7) - 3, -1022, 1023);
    const std::uint64_t sign = random_() % 2 ? std::uint64_t{1} << 63 : 0;
    return bit_cast<double>(sign | static_cast<std::uint64_t>(e + 1023) << 52 | fraction);
  }
  double edge() {
    constexpr double kEdges[] = {
        0.0,
        -0.0,
        1.0,
        0x1p-400,  // the fast path's edges and their neighbours
        0x1p400,
        0x1.fffffffffffffp399,
        0x1.fffffffffffffp-401,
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

std::string text(double x) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%a (%016llx)", x,
                static_cast<unsigned long long>(bits_of(x)));
  return buffer;
}

// Reports the first few differences of the step with the reference and counts them.
class Differences {
 public:
  void check(const char* step, const Triples::Triple& t, double fast, unsigned fast_raised,
             double reference, unsigned reference_raised, const char* reference_name) {
    if (bits_of(fast) == bits_of(reference) && fast_raised == reference_raised) return;
    if (++count_ <= 10) {
      ADD_FAILURE() << step << "(" << text(t.a) << ", " << text(t.b) << ", " << text(t.c)
                    << "): " << text(fast) << " raising " << fast_raised << ", " << reference_name
                    << " " << text(reference) << " raising " << reference_raised;
    }
  }
  long count() const { return count_; }

 private:
  long count_ = 0;
};

// The step of SoftwareExtended and the reference, each with the conditions it raised.
template <class Step>
void compare(Differences& differences, const char* name, const Triples::Triple& t,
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

TEST(DoubleSteps, GiveTheBitsAndConditionsOfTheOperationsTheyStandFor) {
#if D2O_X87_LONG_DOUBLE
  const char* reference_name = "hardware";
#else
  const char* reference_name = "emulation";
#endif
  Differences differences;
  Triples triples(20270101);
  for (long i = 0; i < D2O_OPERAND_PAIRS; ++i) {
    const Triples::Triple t = triples.next();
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
  }
  EXPECT_EQ(differences.count(), 0) << "of " << 2 * D2O_OPERAND_PAIRS << " steps";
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

}  // namespace
}  // namespace extended
