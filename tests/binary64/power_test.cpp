// pow against MPFR: random arguments over the range of the IAPWS-2017 code, over all positive
// x with y giving every finite nonzero result, near x = 1 with large y, and over all finite
// pairs; and results that are exact doubles.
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

struct Pair {
  double x, y;
};

// Random pairs sample(random), checked against mpfr_pow.
template <class Sample>
void sampled(const char* name, double share, Sample sample) {
  std::mt19937_64 random(std::strlen(name));
  Checker checker;
  Tally tally;
  for (long k = count(share); k > 0; --k) {
    const Pair p = sample(random);
    checker.power(p.x, p.y, tally);
  }
  expect_within(name, tally, kBound);
}

TEST(Pow, IapwsRange) {
  std::uniform_real_distribution<double> lx(std::log(0.01), std::log(10.0)), uy(-5.0, 5.0);
  sampled("pow for x in [0.01, 10], y in [-5, 5]", 0.4, [&](std::mt19937_64& r) {
    return Pair{std::exp(lx(r)), uy(r)};
  });
}

// y log(x) uniform over the logarithms of the finite nonzero results.
TEST(Pow, FiniteResults) {
  std::uniform_real_distribution<double> t(-745.2, 709.8);
  sampled("pow for y log(x) in [-745.2, 709.8]", 0.1, [&](std::mt19937_64& r) {
    for (;;) {
      const double x = random_finite(r, true);
      if (x != 1.0) return Pair{x, t(r) / std::log(x)};
    }
  });
}

TEST(Pow, NearOne) {
  std::uniform_real_distribution<double> u(-1.0, 1.0), t(-745.2, 709.8);
  std::uniform_int_distribution<int> scale(1, 52);
  sampled("pow for x near 1", 0.05, [&](std::mt19937_64& r) {
    for (;;) {
      const double x = 1.0 + std::ldexp(u(r), -scale(r));
      if (x != 1.0) return Pair{x, t(r) / std::log(x)};
    }
  });
}

TEST(Pow, WholeRange) {
  sampled("pow of random bits", 0.05, [](std::mt19937_64& r) {
    return Pair{random_finite(r, true), random_finite(r, false)};
  });
}

// Exact results: powers of two and of ten, squares and square roots of short doubles, x^1,
// x^-1 of powers of two; and subnormal x.
TEST(Pow, ExactAndEdgeResults) {
  Checker checker;
  Tally tally;
  for (int k = -1074; k <= 1023; ++k) {
    checker.power(2.0, k, tally);
    checker.power(0.5, -k, tally);
    checker.power(std::ldexp(1.0, k), 1.0, tally);
  }
  for (int k = -1022; k <= 1023; ++k) checker.power(std::ldexp(1.0, k), -1.0, tally);
  for (int k = 0; k <= 22; ++k) checker.power(10.0, k, tally);
  std::mt19937_64 random(3);
  for (int k = 0; k < 10000; ++k) {
    const double a = static_cast<double>(random() >> 38);  // 26 bits: a^2 is exact
    checker.power(a, 2.0, tally);
    checker.power(a * a, 0.5, tally);
    checker.power(a * a * a, 1.0 / 3.0, tally);  // within the bound of the cube root of a^3
    const double x = random_finite(random, true);
    checker.power(x, 1.0, tally);
  }
  for (const double y : {0.5, 1.0, 2.0, -0.5, -1.0, 1e-3, 1e-300}) {
    for (const double x :
         {0x1p-1074, 0x1.8p-1070, 0x1.fffffffffffffp-1023, 0x1.fffffffffffffp+1023}) {
      checker.power(x, y, tally);
    }
  }
  for (const double y : {1024.0, std::nextafter(1024.0, 0.0), -1074.0, -1074.5, -1075.0, -1022.5}) {
    checker.power(2.0, y, tally);
  }
  expect_within("pow exact and edge results", tally, kBound);
  EXPECT_EQ(binary64::pow(2.0, -1074.0), 0x1p-1074);
  EXPECT_EQ(binary64::pow(10.0, 22.0), 1e22);
}

}  // namespace
}  // namespace binary64_test
