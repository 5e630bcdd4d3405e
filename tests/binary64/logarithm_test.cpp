// log against MPFR: random arguments over the range of the IAPWS-2017 code, over all positive
// finite doubles, near 1 and below the normal range; and every power of two, and 1 plus or
// minus a few ulps.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "binary64/binary64.h"
#include "tests/binary64/accuracy.h"

namespace binary64_test {
namespace {

constexpr double kBound = 0.52;  // ulp

long count(double share) {
  return static_cast<long>(arguments_per_function() * share);
}

// Random arguments x = sample(random), checked against mpfr_log.
template <class Sample>
void sampled(const char* name, double share, Sample sample) {
  std::mt19937_64 random(std::strlen(name));
  Checker checker;
  Tally tally;
  for (long k = count(share); k > 0; --k)
    checker.unary(binary64::log, mpfr_log, sample(random), tally);
  expect_within(name, tally, kBound);
}

TEST(Log, IapwsRange) {
  std::uniform_real_distribution<double> u(std::log(1e-6), std::log(1e6));
  sampled("log in [1e-6, 1e6]", 0.6, [&](std::mt19937_64& r) { return std::exp(u(r)); });
}

TEST(Log, WholeRange) {
  sampled("log of random bits", 0.2, [](std::mt19937_64& r) { return random_finite(r, true); });
}

TEST(Log, NearOne) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::uniform_int_distribution<int> scale(1, 60);
  sampled("log near 1", 0.1, [&](std::mt19937_64& r) { return 1.0 + std::ldexp(u(r), -scale(r)); });
}

TEST(Log, SubnormalArguments) {
  sampled("log of subnormals", 0.05, [](std::mt19937_64& r) {
    for (;;) {
      const std::uint64_t bits = r() >> 12;  // exponent field 0
      double d;
      std::memcpy(&d, &bits, sizeof d);
      if (d != 0) return d;
    }
  });
}

TEST(Log, PowersOfTwoAndOne) {
  Checker checker;
  Tally tally;
  for (int k = -1074; k <= 1023; ++k)
    checker.unary(binary64::log, mpfr_log, std::ldexp(1.0, k), tally);
  double below = 1.0, above = 1.0;
  for (int k = 0; k < 1000; ++k) {
    below = std::nextafter(below, 0.0);
    above = std::nextafter(above, 2.0);
    checker.unary(binary64::log, mpfr_log, below, tally);
    checker.unary(binary64::log, mpfr_log, above, tally);
  }
  for (const double x : {0x1.fffffffffffffp+1023, 0x1.fffffffffffffp-1023, 0x1p-1074, 3e-324}) {
    checker.unary(binary64::log, mpfr_log, x, tally);
  }
  expect_within("log of powers of 2 and near 1", tally, kBound);
  EXPECT_EQ(binary64::log(1.0), 0.0);
}

}  // namespace
}  // namespace binary64_test
