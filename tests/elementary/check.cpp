#include "tests/elementary/check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "extended/conditions.h"

namespace elementary_test {

using extended::Bits;

std::string hex(Bits x) {
  char text[40];
  std::snprintf(text, sizeof text, "%04x:%016llx", x.sign_exponent,
                static_cast<unsigned long long>(x.significand));
  return text;
}

namespace {

constexpr std::size_t kHardestKept = 16;

bool is_nan(Bits x) {
  return (x.sign_exponent & 0x7fff) == 0x7fff && x.significand != extended::kIntegerBit;
}

bool is_infinite(Bits x) {
  return (x.sign_exponent & 0x7fff) == 0x7fff && x.significand == extended::kIntegerBit;
}

// The conditions the function must raise for x, given the correct result.
unsigned expected_conditions(const Function& f, Bits x, Bits result) {
  const bool finite = (x.sign_exponent & 0x7fff) != 0x7fff;
  if (f.logarithm && finite && x.significand == 0) return extended::kDivideByZero;
  if (is_nan(result) && !is_nan(x)) return extended::kInvalid;
  if (is_infinite(result) && finite) return extended::kOverflow;
  return 0;
}

}  // namespace

void check(const Function& f, Bits x, Tally& tally, bool measure) {
  ++tally.tried;
  const Bits expected = reference(f.reference, x);
  extended::take();
  const Bits got = f.evaluate(x);
  const unsigned conditions = extended::take();
  const bool same = is_nan(expected) ? is_nan(got) : got == expected;
  if (!same || conditions != expected_conditions(f, x, expected)) {
    if (++tally.wrong <= 10) {
      ADD_FAILURE() << f.name << "(" << hex(x) << ") = " << hex(got) << " conditions " << conditions
                    << ", MPFR: " << hex(expected) << " conditions "
                    << expected_conditions(f, x, expected);
    }
  }
  bool negative = false;
  elementary::Limb significand = 0;
  int exponent = 0;
  if (!approximated(f, x, negative, significand, exponent)) return;
  const elementary::Approximation<elementary::kFastLimbs> a = fast(f, x);
  Bits rounded;
  if (!elementary::round_to_extended(a, rounded)) {
    ++tally.undecided;
    if (tally.undecided_arguments.size() < 1000) tally.undecided_arguments.push_back(x);
  }
  if (!measure || is_infinite(expected) || expected.significand == 0) return;
  // The bound of the rounding test, a.error units of 2^-128 of the approximation's binade, is
  // at most 2 a.error 2^-64 units of the last place of the result, whose binade may be lower.
  const double error = error_in_ulps(f.reference, x, a);
  if (error > std::ldexp(static_cast<double>(a.error), -63)) {
    ADD_FAILURE() << f.name << "(" << hex(x) << "): fast error " << error << " ulp beyond bound "
                  << a.error;
  }
  tally.worst_error = std::max(tally.worst_error, error);
  tally.hardest.emplace_back(distance_to_midpoint(f.reference, x), x);
  if (tally.hardest.size() > 4 * kHardestKept) {
    std::sort(tally.hardest.begin(), tally.hardest.end(),
              [](const auto& p, const auto& q) { return p.first < q.first; });
    tally.hardest.resize(kHardestKept);
  }
}

namespace {

// The precise approximation decides each argument, stays within its error bound (units of
// 2^-256 of its binade, at most twice as many 2^-192 units of the last place) and agrees with
// MPFR.
void check_precise(const Function& f, Bits x) {
  const elementary::Approximation<elementary::kPreciseLimbs> a = precise(f, x);
  EXPECT_LE(error_in_ulps(f.reference, x, a), std::ldexp(static_cast<double>(a.error), -191))
      << f.name << "(" << hex(x) << ")";
  Bits rounded;
  ASSERT_TRUE(elementary::round_to_extended(a, rounded)) << f.name << hex(x);
  EXPECT_EQ(hex(rounded), hex(reference(f.reference, x))) << f.name << "(" << hex(x) << ")";
}

}  // namespace

void finish(const Function& f, const char* range, Tally& tally) {
  std::sort(tally.hardest.begin(), tally.hardest.end(),
            [](const auto& p, const auto& q) { return p.first < q.first; });
  if (tally.hardest.size() > kHardestKept) tally.hardest.resize(kHardestKept);
  for (const auto& [distance, x] : tally.hardest) check_precise(f, x);
  for (const Bits x : tally.undecided_arguments) check_precise(f, x);
  std::printf(
      "%s %s: %ld arguments, %ld wrong, worst fast error %.3g ulp, %ld undecided by "
      "the fast path, closest to a midpoint %.3g ulp\n",
      f.name, range, tally.tried, tally.wrong, tally.worst_error, tally.undecided,
      tally.hardest.empty() ? 0.5 : tally.hardest.front().first);
  EXPECT_EQ(tally.wrong, 0);
  EXPECT_EQ(elementary::nearest_fallbacks(), 0u)
      << "a precise approximation left a rounding undecided";
}

}  // namespace elementary_test
