// exp against MPFR: random arguments over the range of the IAPWS-2017 code, over every
// argument with a finite nonzero result, over the subnormal results and over all finite
// doubles; and the arguments around the thresholds of overflow, of subnormal results and of
// zero, found by bisection on MPFR's results, and near 0.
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

void uniform(const char* name, double low, double high, double share) {
  std::mt19937_64 random(std::strlen(name));
  std::uniform_real_distribution<double> distribution(low, high);
  Checker checker;
  Tally tally;
  for (long k = count(share); k > 0; --k) {
    checker.unary(binary64::exp, mpfr_exp, distribution(random), tally);
  }
  expect_within(name, tally, kBound);
}

TEST(Exp, IapwsRange) {
  uniform("exp in [-50, 50]", -50.0, 50.0, 0.6);
}
TEST(Exp, FiniteResults) {
  uniform("exp in [-745.2, 709.8]", -745.2, 709.8, 0.2);
}
TEST(Exp, SubnormalResults) {
  uniform("exp in [-745.2, -708.3]", -745.2, -708.3, 0.05);
}

TEST(Exp, WholeRange) {
  std::mt19937_64 random(7);
  Checker checker;
  Tally tally;
  for (long k = count(0.1); k > 0; --k) {
    checker.unary(binary64::exp, mpfr_exp, random_finite(random, false), tally);
  }
  expect_within("exp of random bits", tally, kBound);
}

// The double nearest to the point between low and high where MPFR's correctly rounded e^x
// stops satisfying holds (holds at low, not at high; low and high of one sign), by bisection
// on the bits.
template <class Predicate>
double bisect(double low, double high, Predicate holds) {
  std::uint64_t a, b;
  std::memcpy(&a, &low, sizeof a);
  std::memcpy(&b, &high, sizeof b);
  while (a + 1 != b && b + 1 != a) {
    const std::uint64_t middle = a / 2 + b / 2 + (a & b & 1);
    double m;
    std::memcpy(&m, &middle, sizeof m);
    (holds(m) ? a : b) = middle;
  }
  double d;
  std::memcpy(&d, &a, sizeof d);
  return d;
}

double rounded_exp(double x) {
  mpfr_t v;
  mpfr_init2(v, 128);
  mpfr_set_d(v, x, MPFR_RNDN);
  mpfr_exp(v, v, MPFR_RNDN);
  const double d = mpfr_get_d(v, MPFR_RNDN);
  mpfr_clear(v);
  return d;
}

TEST(Exp, Thresholds) {
  const double overflow =
      bisect(709.0, 710.0, [](double x) { return std::isfinite(rounded_exp(x)); });
  const double normal =
      bisect(-708.0, -709.0, [](double x) { return rounded_exp(x) >= 0x1p-1022; });
  const double zero = bisect(-745.0, -746.0, [](double x) { return rounded_exp(x) > 0; });
  std::printf("thresholds: overflow above %a, subnormal below %a, zero below %a\n", overflow,
              normal, zero);
  Checker checker;
  Tally tally;
  for (const double t : {overflow, normal, zero, 0x1p-54, -0x1p-54, 0x1p-53, -0x1p-53, 0x1p-1074,
                         -0x1p-1074, 0x1p-1022, -0x1p-1022, 1.0, -1.0}) {
    double x = t;
    for (int k = 0; k < 16; ++k) x = std::nextafter(x, -INFINITY);
    for (int k = 0; k < 32; ++k, x = std::nextafter(x, INFINITY)) {
      checker.unary(binary64::exp, mpfr_exp, x, tally);
    }
  }
  expect_within("exp at thresholds", tally, kBound);
  EXPECT_EQ(binary64::exp(std::nextafter(overflow, INFINITY)), INFINITY);
  EXPECT_EQ(binary64::exp(std::nextafter(zero, -INFINITY)), 0.0);
}

}  // namespace
}  // namespace binary64_test
