// The four functions against MPFR at 64 bits, round to nearest: random arguments over the
// ranges the property routines use and over the whole finite range, each checked for the
// correctly rounded result and for the conditions raised. Along the way the fast
// approximation's error is measured against MPFR at 320 bits, and the arguments whose rounding
// it cannot decide, or whose results lie closest to a midpoint, are kept and the precise
// approximation checked on each.
//
// ELEMENTARY_TEST_ARGUMENTS sets the random arguments per function over the property ranges;
// the environment variable D2O_ELEMENTARY_ARGUMENTS overrides it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "extended/conditions.h"
#include "tests/elementary/check.h"
#include "tests/elementary/functions.h"

namespace elementary_test {
namespace {

using extended::Bits;

constexpr int kShards = 8;          // test cases per range, so that CTest runs them at once
constexpr int kErrorSampling = 16;  // the 320-bit error measured on every 16th argument

long arguments_per_function() {
  if (const char* text = std::getenv("D2O_ELEMENTARY_ARGUMENTS")) return std::atol(text);
  return ELEMENTARY_TEST_ARGUMENTS;
}

// A range of arguments from the property routines: [low, high], uniform in the logarithm of x
// when logarithmic, else uniform in x.
struct Range {
  const char* name;
  const Function* function;
  double low, high;
  bool logarithmic;
  double share;  // of the arguments per function
};

const Range kRanges[] = {
    {"temperatures", &kLog, 200.0, 1200.0, false, 0.3},
    {"densities", &kLog, 1e-7, 1.5, true, 0.4},
    {"pressure_ratios", &kLog, 1e-6, 1.1, true, 0.3},
    {"property_range", &kLog2, 1e-6, 2.0, true, 1.0},
    {"property_range", &kExp, -40.0, 89.0, false, 1.0},
    {"property_range", &kExp2, -200.0, 130.0, false, 1.0},
};

struct Shard {
  const Range* range;
  int index;
};

class PropertyRange : public ::testing::TestWithParam<Shard> {};

TEST_P(PropertyRange, MatchesMpfr) {
  const Shard shard = GetParam();
  const Range& r = *shard.range;
  std::mt19937_64 random(0x5eed0000u + 977u * static_cast<unsigned>(&r - kRanges) +
                         static_cast<unsigned>(shard.index));
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  const long count = static_cast<long>(arguments_per_function() * r.share) / kShards;
  Tally tally;
  for (long k = 0; k < count; ++k) {
    const double u = uniform(random);
    const double d =
        r.logarithmic ? r.low * std::pow(r.high / r.low, u) : r.low + (r.high - r.low) * u;
    if (d == 0.0) continue;
    check(*r.function, with_random_low_bits(d, random), tally, k % kErrorSampling == 0);
  }
  finish(*r.function, r.name, tally);
}

std::vector<Shard> shards() {
  std::vector<Shard> all;
  for (const Range& r : kRanges) {
    for (int i = 0; i < kShards; ++i) all.push_back({&r, i});
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Elementary, PropertyRange, ::testing::ValuesIn(shards()),
                         [](const ::testing::TestParamInfo<Shard>& info) {
                           return std::string(info.param.range->function->name) + "_" +
                                  info.param.range->name + "_" + std::to_string(info.param.index);
                         });

class WholeRange : public ::testing::TestWithParam<const Function*> {};

// Random finite arguments, every exponent alike; for the exponentials half of them uniform over
// the arguments with a finite nonzero result.
TEST_P(WholeRange, MatchesMpfr) {
  const Function& f = *GetParam();
  std::mt19937_64 random(0xa11 + static_cast<unsigned>(f.base == elementary::Base::kTwo) +
                         2u * f.logarithm);
  const double low = f.base == elementary::Base::kTwo ? -16446.0 : -11400.0;
  const double high = f.base == elementary::Base::kTwo ? 16384.0 : 11357.0;
  std::uniform_real_distribution<double> uniform(low, high);
  Tally tally;
  const long count = arguments_per_function() / 10;
  for (long k = 0; k < count; ++k) {
    const Bits x = f.logarithm || k % 2 == 0 ? random_finite(random, true)
                                             : with_random_low_bits(uniform(random), random);
    check(f, x, tally, k % kErrorSampling == 0);
  }
  finish(f, "whole_range", tally);
}

INSTANTIATE_TEST_SUITE_P(Elementary, WholeRange, ::testing::Values(&kLog, &kLog2, &kExp, &kExp2),
                         [](const ::testing::TestParamInfo<const Function*>& info) {
                           return std::string(info.param->name);
                         });

}  // namespace
}  // namespace elementary_test
