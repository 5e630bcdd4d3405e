// The powers x^1 to x^7 of a double on the software arithmetic's unpacked products, against the
// same repeated squaring on the x87 hardware where this machine has it and on the software
// emulation everywhere: bit for bit and condition for condition, on operands whose 64-bit
// roundings are ties or land on a double's tie, across the whole range of doubles (powers that
// overflow or underflow a double) and on the values that are not normal numbers.
#include "extended/powers.h"

#include <gtest/gtest.h>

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

namespace extended {
namespace {

// Doubles of every exponent with random significands, significands of few bits (whose products
// are exact in 64 bits or ties of it), 1 + m 2^-52 with m^2 near an odd multiple of 2^51 (whose
// square rounded to 64 bits lands on a tie of the double), and the values that are not normal.
class Operands {
 public:
  explicit Operands(std::uint64_t seed) : random_(seed) {}

  double next() {
    const double x = pick();
    return random_() % 2 ? -x : x;
  }

 private:
  double pick() {
    switch (random_() % 8) {
      case 0: {  // 1 + m 2^-52, m = isqrt(k 2^52 + 2^51) or one more
        const double k = static_cast<double>(random_() % (std::uint64_t{1} << 20) + 1);
        const auto m = static_cast<std::uint64_t>(std::sqrt((k + 0.5) * 0x1p52)) +
                       static_cast<std::uint64_t>(random_() % 3) - 1;
        return 1.0 + static_cast<double>(m) * 0x1p-52;
      }
      case 1: {
        constexpr double kEdges[] = {
            0.0,
            1.0,
            std::numeric_limits<double>::denorm_min(),
            0x1.8p-1070,
            std::numeric_limits<double>::min(),
            std::numeric_limits<double>::max(),
            0x1p146,  // x^7 = 2^1022, x^7 of the next double overflows
            0x1p-146,
            std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::quiet_NaN(),
            std::numeric_limits<double>::signaling_NaN(),
        };
        return kEdges[random_() % std::size(kEdges)];
      }
      default: {
        std::uint64_t fraction = random_() & ((std::uint64_t{1} << 52) - 1);
        if (random_() % 2) fraction &= ~std::uint64_t{0} << (random_() % 53);
        const std::uint64_t exponent = random_() % 2 ? random_() % 2047 : 1023 - 8 + random_() % 16;
        return bit_cast<double>(exponent << 52 | fraction);
      }
    }
  }

  std::mt19937_64 random_;
};

// The seven powers and the conditions raised while forming them.
struct Result {
  Powers power{};
  unsigned raised = 0;
};

template <class Form>
Result formed(Form form) {
  take();
  Result result;
  form(result.power);
  result.raised = take();
  return result;
}

// Reports the first few differences from a reference and counts them.
class Differences {
 public:
  void check(double x, const Result& fast, const Result& reference, const char* reference_name) {
    bool same = fast.raised == reference.raised;
    for (int n = 1; n <= 7; ++n)
      same = same && bits_of(fast.power[n]) == bits_of(reference.power[n]);
    if (same) return;
    if (++count_ <= 10) {
      std::string message = "x = " + text(x) + ": fast / " + reference_name;
      for (int n = 1; n <= 7; ++n)
        message += "\n  x^" + std::to_string(n) + " " + text(fast.power[n]) + " / " +
                   text(reference.power[n]);
      ADD_FAILURE() << message << "\n  raising " << fast.raised << " / " << reference.raised;
    }
  }
  long count() const { return count_; }

 private:
  long count_ = 0;
};

TEST(Powers, GiveTheBitsAndConditionsOfRepeatedSquaring) {
  Differences from_emulation;
#if D2O_X87_LONG_DOUBLE
  Differences from_hardware;
#endif
  Operands operands(20270102);
  constexpr long kOperands = 300000;
  for (long i = 0; i < kOperands; ++i) {
    const double x = operands.next();
    const Result fast =
        formed([x](Powers& power) { SoftwareExtended::powers_to_double<7>(x, power); });
    from_emulation.check(x, fast,
                         formed([x](Powers& power) { powers_in<7, SoftwareExtended>(x, power); }),
                         "emulation");
#if D2O_X87_LONG_DOUBLE
    // The compiler folds the x87's widening of a double and narrowing back into nothing, so that
    // x^1 of a signaling NaN stays signaling there; the emulation quiets it.
    if (!(std::isnan(x) && (bits_of(x) & (std::uint64_t{1} << 51)) == 0))
      from_hardware.check(x, fast,
                          formed([x](Powers& power) { powers_in<7, HardwareExtended>(x, power); }),
                          "hardware");
#endif
  }
  EXPECT_EQ(from_emulation.count(), 0) << "of " << kOperands;
#if D2O_X87_LONG_DOUBLE
  EXPECT_EQ(from_hardware.count(), 0) << "of " << kOperands;
#endif
}

// Powers worked out with exact rational arithmetic, each product rounded to 64 bits and the
// power then to a double: where the rounding through 64 bits lands on a tie of the double and
// goes to even, against the double nearest the exact power; a sign; overflow and underflow of
// the double.
TEST(Powers, RoundEachProductTo64BitsThenToADouble) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  struct Case {
    double x;
    Powers expected;
    unsigned raised;
  };
  const Case cases[] = {
      // x^2 exactly is just below a double's tie (its nearest double 0x1.0000009cc470bp+0), within
      // 2^-64 of it, so that its 64-bit rounding is the tie, to even upwards; so are x^6, x^7.
      {-0x1.0000004e62385p+0,
       {0, -0x1.0000004e62385p+0, 0x1.0000009cc470cp+0, -0x1.000000eb26a94p+0, 0x1.0000013988e1dp+0,
        -0x1.00000187eb1a8p+0, 0x1.000001d64d534p+0, -0x1.00000224af8c2p+0},
       0},
      // x^2 and x^3 exactly are just above a tie, their 64-bit roundings the tie, to even
      // downwards.
      {0x1.000000653160fp+0,
       {0, 0x1.000000653160fp+0, 0x1.000000ca62c20p+0, 0x1.0000012f94234p+0, 0x1.00000194c584bp+0,
        0x1.000001f9f6e64p+0, 0x1.0000025f28480p+0, 0x1.000002c459a9ep+0},
       0},
      // 2^200: x^6 = 2^1200 and x^7 overflow the double; 2^-200: they are below half its least
      // subnormal, +0 without a condition.
      {0x1p200, {0, 0x1p200, 0x1p400, 0x1p600, 0x1p800, 0x1p1000, kInfinity, kInfinity}, kOverflow},
      {0x1p-200, {0, 0x1p-200, 0x1p-400, 0x1p-600, 0x1p-800, 0x1p-1000, 0.0, 0.0}, 0},
      // -3: exact powers, odd ones negative.
      {-3.0, {0, -3.0, 9.0, -27.0, 81.0, -243.0, 729.0, -2187.0}, 0},
  };
  for (const Case& c : cases) {
    const Result fast =
        formed([&c](Powers& power) { SoftwareExtended::powers_to_double<7>(c.x, power); });
    for (int n = 1; n <= 7; ++n)
      EXPECT_EQ(bits_of(fast.power[n]), bits_of(c.expected[n]))
          << text(c.x) << "^" << n << ": " << text(fast.power[n]);
    EXPECT_EQ(fast.raised, c.raised) << text(c.x);
  }
}

}  // namespace
}  // namespace extended
