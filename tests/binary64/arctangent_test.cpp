// binary64::atan against MPFR at 128 bits: the error in units of the last place of the
// correctly rounded result, over random arguments in the ranges of the IAPWS-2017 code, over
// tiny ones and over every exponent (random bit patterns), and at the edges of the reduction;
// also its oddness and that it raises no invalid, divide-by-zero or overflow condition.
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

constexpr double kBound = 0.52;  // ulp, the bound binary64.h states
constexpr int kShards = 4;       // test cases per range, so that CTest runs them at once

long arguments() {
  if (const char* text = std::getenv("D2O_BINARY64_ARGUMENTS")) return std::atol(text);
  return BINARY64_TEST_ARGUMENTS;
}

std::string hex(double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%a", x);
  return text;
}

// The error of y = atan(x) in units of the last place of the correctly rounded atan(x).
double error_in_ulps(double x, double y) {
  mpfr_t exact, difference;
  mpfr_inits2(128, exact, difference, nullptr);
  mpfr_set_d(exact, x, MPFR_RNDN);
  mpfr_atan(exact, exact, MPFR_RNDN);
  mpfr_set_prec(difference, 256);
  mpfr_d_sub(difference, y, exact, MPFR_RNDN);
  // exact in [2^(e-1), 2^e): its last place as a double is 2^(e-53), or the subnormals' 2^-1074.
  const long e = mpfr_get_exp(exact);
  mpfr_mul_2si(difference, difference, e - 53 < -1074 ? 1074 : 53 - e, MPFR_RNDN);
  const double error = std::fabs(mpfr_get_d(difference, MPFR_RNDN));
  mpfr_clears(exact, difference, nullptr);
  return error;
}

// The worst error over the arguments checked, and where.
struct Worst {
  long checked = 0;
  double error = 0;
  double argument = 0;
  bool conditions = false;  // an invalid, divide-by-zero or overflow condition was raised

  void check(double x) {
    std::feclearexcept(FE_ALL_EXCEPT);
    const double y = binary64::atan(x);
    if (std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) != 0 && !conditions) {
      conditions = true;
      ADD_FAILURE() << "atan(" << hex(x) << ") raised a condition";
    }
    const double minus = binary64::atan(-x);
    if (std::bit_cast<std::uint64_t>(minus) != std::bit_cast<std::uint64_t>(-y)) {
      ADD_FAILURE() << "atan(" << hex(-x) << ") = " << hex(minus) << ", not -" << hex(y);
    }
    ++checked;
    const double e = error_in_ulps(x, y);
    if (e > error) {
      error = e;
      argument = x;
    }
  }

  void finish(const std::string& range) const {
    std::printf("atan %s: %ld arguments, worst error %.4f ulp at %s\n", range.c_str(), checked,
                error, hex(argument).c_str());
    EXPECT_LT(error, kBound) << "atan(" << hex(argument) << ")";
    EXPECT_FALSE(conditions);
  }
};

// A uniform double in [0, 1) from 53 random bits.
double uniform(std::mt19937_64& random) {
  return static_cast<double>(random() >> 11) * 0x1p-53;
}

// Arguments of a range: uniform in [-1000, 1000] as in the IAPWS-2017 code; |x| with a
// uniform logarithm over 2^-27..1000, every region of the reduction alike; tiny, 2^-1074..2^-27;
// or random bit patterns of finite doubles.
enum class Kind { kUniform, kMagnitudes, kTiny, kBits };

struct Range {
  const char* name;
  Kind kind;
  double share;  // of the arguments
};

const Range kRanges[] = {
    {"iapws_range", Kind::kUniform, 0.3},
    {"magnitudes", Kind::kMagnitudes, 0.4},
    {"tiny", Kind::kTiny, 0.05},
    {"bit_patterns", Kind::kBits, 0.25},
};

double draw(Kind kind, std::mt19937_64& random) {
  switch (kind) {
    case Kind::kUniform:
      return -1000.0 + 2000.0 * uniform(random);
    case Kind::kMagnitudes:
      return (random() & 1 ? -1.0 : 1.0) * std::exp2(-27.0 + 36.97 * uniform(random));
    case Kind::kTiny:
      return std::exp2(-1074.0 + 1047.0 * uniform(random));
    case Kind::kBits:
      for (;;) {
        const double x = std::bit_cast<double>(random());
        if (std::isfinite(x)) return x;
      }
  }
  return 0;
}

struct Shard {
  const Range* range;
  int index;
};

class Arctangent : public ::testing::TestWithParam<Shard> {};

TEST_P(Arctangent, WithinBound) {
  const Shard shard = GetParam();
  std::mt19937_64 random(0xa7a9 + 101u * static_cast<unsigned>(shard.range - kRanges) +
                         static_cast<unsigned>(shard.index));
  const long count = static_cast<long>(arguments() * shard.range->share) / kShards;
  Worst worst;
  for (long k = 0; k < count; ++k) worst.check(draw(shard.range->kind, random));
  worst.finish(std::string(shard.range->name) + " " + std::to_string(shard.index));
}

std::vector<Shard> shards() {
  std::vector<Shard> all;
  for (const Range& r : kRanges) {
    for (int i = 0; i < kShards; ++i) all.push_back({&r, i});
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Binary64, Arctangent, ::testing::ValuesIn(shards()),
                         [](const ::testing::TestParamInfo<Shard>& info) {
                           return std::string(info.param.range->name) + "_" +
                                  std::to_string(info.param.index);
                         });

// The ends of the reduction's regions (where the reduced argument is largest), where the
// result is returned as x or as pi/2, and the smallest and largest doubles: each with its
// 64 neighbours on either side.
TEST(Binary64, ArctangentEdges) {
  const double edges[] = {0x1.1p-3, 0x1.a8p-2, 0x1.88p-1, 1.0,
                          0x1.5p0,  0x1.38p1,  0x1.ep2,   0x1p-27,
                          0x1p66,   0x1p-1074, 0x1p-1022, std::numeric_limits<double>::max()};
  Worst worst;
  for (const double edge : edges) {
    double x = edge;
    for (int k = 0; k < 64 && x > 0; ++k) x = std::nextafter(x, 0.0);
    for (int k = 0; k < 129 && std::isfinite(x); ++k) {
      worst.check(x);
      x = std::nextafter(x, std::numeric_limits<double>::infinity());
    }
  }
  worst.finish("edges");
}

}  // namespace
