// binary64::expm1 against MPFR at 128 bits: the error in units of the last place of the result
// (2^-52 of its binade) over the arguments of the IAPWS-2017 code, tiny arguments of both signs,
// every argument with a result other than -1 or infinity, and random bit patterns; then the
// edges: the overflow threshold and the last argument of -1, found by bisection, the arguments
// where the reduction changes its multiple of ln 2 or leaves almost nothing, and those that are
// their own result. Along the way no invalid, division-by-zero or overflow condition may be
// raised for a finite result.
//
// BINARY64_TEST_ARGUMENTS sets the random arguments; the environment variable
// D2O_BINARY64_ARGUMENTS overrides it.
#include <gmp.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "binary64/binary64.h"

namespace {

constexpr double kBound = 0.53;  // ulps, as binary64.h documents
constexpr mpfr_prec_t kPrecision = 128;
constexpr int kShards = 8;  // test cases per range, so that CTest runs them at once
constexpr double kInf = std::numeric_limits<double>::infinity();

long arguments() {
  if (const char* text = std::getenv("D2O_BINARY64_ARGUMENTS")) return std::atol(text);
  return BINARY64_TEST_ARGUMENTS;
}

std::string hex(double x) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", x);
  return text;
}

// e^x - 1 rounded to nearest double, from MPFR.
double reference(double x) {
  mpfr_t v;
  mpfr_init2(v, kPrecision);
  mpfr_set_d(v, x, MPFR_RNDN);
  mpfr_expm1(v, v, MPFR_RNDN);
  const double d = mpfr_get_d(v, MPFR_RNDN);
  mpfr_clear(v);
  return d;
}

// |y - (e^x - 1)| in units of 2^-52 of the binade of e^x - 1 (2^-1074 below the normal
// range); 0 for the same infinity or NaN as the rounded value, infinity for another one.
double error_in_ulps(double x, double y) {
  const double rounded = reference(x);
  if (!std::isfinite(rounded) || !std::isfinite(y)) {
    const bool same = std::isnan(rounded) ? std::isnan(y) : y == rounded;
    return same ? 0.0 : kInf;
  }
  mpfr_t v, d;
  mpfr_inits2(kPrecision, v, d, nullptr);
  mpfr_set_d(v, x, MPFR_RNDN);
  mpfr_expm1(v, v, MPFR_RNDN);
  mpfr_set_d(d, y, MPFR_RNDN);
  mpfr_sub(d, d, v, MPFR_RNDN);
  mpfr_abs(d, d, MPFR_RNDN);
  const long exponent = mpfr_zero_p(v) ? -1074 : std::max(mpfr_get_exp(v) - 53, -1074L);
  mpfr_mul_2si(d, d, -exponent, MPFR_RNDN);
  const double e = mpfr_get_d(d, MPFR_RNDU);
  mpfr_clears(v, d, nullptr);
  return e;
}

// The worst error seen and its argument, and the count of failures reported.
struct Tally {
  long tried = 0;
  long failed = 0;
  double worst = 0;
  double worst_argument = 0;
};

// Checks expm1 at x: the error bound and the conditions raised.
void check(double x, Tally& tally) {
  ++tally.tried;
  std::feclearexcept(FE_ALL_EXCEPT);
  const double y = binary64::expm1(x);
  const bool raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0;
  const double e = error_in_ulps(x, y);
  if (e > tally.worst) {
    tally.worst = e;
    tally.worst_argument = x;
  }
  const bool quiet = !std::isfinite(y) || !raised;
  if ((e >= kBound || !quiet) && ++tally.failed <= 10) {
    ADD_FAILURE() << "expm1(" << hex(x) << ") = " << hex(y) << ", MPFR " << hex(reference(x))
                  << ": " << e << " ulp" << (quiet ? "" : ", a condition raised");
  }
}

void report(const char* range, const Tally& tally) {
  std::printf("expm1 %s: %ld arguments, worst error %.4f ulp at %s\n", range, tally.tried,
              tally.worst, hex(tally.worst_argument).c_str());
}

// A double from 64 random bits.
double random_bits(std::mt19937_64& random) {
  return std::bit_cast<double>(random());
}

// A range of random arguments: uniform in x over [low, high], or uniform in log |x| over
// [low, high] with a random sign when logarithmic, or random bit patterns when bits.
struct Range {
  const char* name;
  double low, high;
  bool logarithmic;
  bool bits;
  double share;  // of the random arguments
};

const Range kRanges[] = {
    {"iapws", -10.0, 10.0, false, false, 0.4},
    {"tiny", 1e-20, 1e-3, true, false, 0.2},
    {"reduced", -0.35, 0.35, false, false, 0.1},
    {"finite_results", -38.0, 709.79, false, false, 0.2},
    {"bit_patterns", 0, 0, false, true, 0.1},
};

struct Shard {
  const Range* range;
  int index;
};

class RandomArguments : public ::testing::TestWithParam<Shard> {};

TEST_P(RandomArguments, WithinTheBound) {
  const Shard shard = GetParam();
  const Range& r = *shard.range;
  std::mt19937_64 random(0xe1a0u + 131u * static_cast<unsigned>(&r - kRanges) +
                         static_cast<unsigned>(shard.index));
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  const long count = static_cast<long>(static_cast<double>(arguments()) * r.share) / kShards;
  Tally tally;
  for (long k = 0; k < count; ++k) {
    double x;
    if (r.bits) {
      x = random_bits(random);
    } else if (r.logarithmic) {
      x = r.low * std::pow(r.high / r.low, uniform(random));
      if (random() & 1) x = -x;
    } else {
      x = r.low + (r.high - r.low) * uniform(random);
    }
    check(x, tally);
  }
  report(r.name, tally);
}

std::vector<Shard> shards() {
  std::vector<Shard> all;
  for (const Range& r : kRanges) {
    for (int i = 0; i < kShards; ++i) all.push_back({&r, i});
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Expm1, RandomArguments, ::testing::ValuesIn(shards()),
                         [](const ::testing::TestParamInfo<Shard>& info) {
                           return std::string(info.param.range->name) + "_" +
                                  std::to_string(info.param.index);
                         });

// The double next to x towards +infinity or -infinity, by its bits (x finite, nonzero).
double next_up(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  return std::bit_cast<double>(x > 0 ? bits + 1 : bits - 1);
}
double next_down(double x) {
  const auto bits = std::bit_cast<std::uint64_t>(x);
  return std::bit_cast<double>(x > 0 ? bits - 1 : bits + 1);
}

// The last double x in [low, high] for which holds(x), given holds(low) and not holds(high),
// by bisection on the doubles of one sign, ordered as their bits.
template <class Predicate>
double last_where(double low, double high, Predicate holds) {
  while (next_up(low) != high) {
    const auto a = std::bit_cast<std::uint64_t>(low);
    const auto b = std::bit_cast<std::uint64_t>(high);
    const double middle = std::bit_cast<double>(a + (b > a ? (b - a) / 2 : -((a - b) / 2)));
    (holds(middle) ? low : high) = middle;
  }
  return low;
}

// The largest argument of a finite result and the last argument whose result is -1, with their
// neighbours on either side.
TEST(Expm1Edges, Thresholds) {
  const double overflow =
      last_where(709.0, 710.0, [](double x) { return std::isfinite(reference(x)); });
  EXPECT_TRUE(std::isfinite(binary64::expm1(overflow))) << hex(overflow);
  EXPECT_EQ(binary64::expm1(next_up(overflow)), kInf) << hex(next_up(overflow));
  const double minus_one = last_where(-40.0, -30.0, [](double x) { return reference(x) == -1.0; });
  EXPECT_EQ(binary64::expm1(minus_one), -1.0) << hex(minus_one);
  EXPECT_GT(binary64::expm1(next_up(minus_one)), -1.0) << hex(next_up(minus_one));
  std::printf("expm1 overflows beyond %s, is -1 up to %s\n", hex(overflow).c_str(),
              hex(minus_one).c_str());
  Tally tally;
  for (double x : {overflow, minus_one}) {
    double y = x;
    for (int i = 0; i < 64; ++i) y = next_down(y);
    for (int i = 0; i < 128; ++i, y = next_up(y)) check(y, tally);
  }
  report("thresholds", tally);
}

// Around the arguments (j + 1/2) ln 2, where the reduction's multiple changes, and j ln 2, where
// it leaves almost nothing, for every j of a finite result other than -1.
TEST(Expm1Edges, MultiplesOfLn2) {
  mpfr_t v, ln2;
  mpfr_inits2(kPrecision, v, ln2, nullptr);
  mpfr_const_log2(ln2, MPFR_RNDN);
  Tally tally;
  for (int j = -56; j <= 1024; ++j) {
    for (double half : {0.0, 0.5}) {
      mpfr_mul_d(v, ln2, j + half, MPFR_RNDN);
      double x = mpfr_get_d(v, MPFR_RNDN);
      if (x == 0.0) continue;
      for (int i = 0; i < 8; ++i) x = next_down(x);
      for (int i = 0; i < 17; ++i, x = next_up(x)) {
        if (x >= -38.0 && x <= 709.78) check(x, tally);
      }
    }
  }
  mpfr_clears(v, ln2, nullptr);
  report("multiples_of_ln2", tally);
}

// Arguments that are their own result (below 2^-54 in magnitude, the subnormal ones among them),
// the first that are not, and zeros with their signs.
TEST(Expm1Edges, SmallArguments) {
  const double cases[] = {
      0x1p-1074, 0x1.fffffffffffffp-1023, 0x1p-1022, 0x1p-600, 0x1p-60, 0x1.fffffffffffffp-55,
      0x1p-54,   0x1.0000000000001p-54,   0x1p-53,   0x1p-30};
  Tally tally;
  for (double x : cases) {
    for (double s : {x, -x}) {
      check(s, tally);
      if (std::fabs(s) < 0x1p-54) {
        EXPECT_EQ(binary64::expm1(s), reference(s)) << hex(s);
      }
    }
  }
  EXPECT_TRUE(std::signbit(binary64::expm1(-0.0)));
  EXPECT_FALSE(std::signbit(binary64::expm1(0.0)));
  report("small", tally);
}

}  // namespace
