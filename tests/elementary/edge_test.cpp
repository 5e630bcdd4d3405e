// Edge arguments against MPFR: powers of two and their neighbours, subnormals, arguments next
// to 1 and within 2^-15 of it, the last arguments before overflow, before subnormal results and
// before results of zero, exact powers of two, and the small arguments of e^x whose results lie
// within 2^-60 of a unit of the last place from a midpoint (e^x = 1 + x + x^2/2 with x an odd
// multiple of 2^-64).
#include <gtest/gtest.h>

#include <functional>

#include "tests/elementary/check.h"

namespace elementary_test {
namespace {

using extended::Bits;

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

Bits power_of_two(int k) {  // 2^k, k from -16445 to 16383
  if (k < -16382) return {std::uint64_t{1} << (k + 16445), 0};
  return {kTop, static_cast<std::uint16_t>(k + extended::kExponentBias)};
}

Bits negated(Bits x) {
  return {x.significand, static_cast<std::uint16_t>(x.sign_exponent ^ extended::kSignBit)};
}

Bits next_down(Bits x) {
  return negated(next_up(negated(x)));
}

// x = significand * 2^(exponent - 63), leading bit set.
Bits make(bool negative, std::uint64_t significand, int exponent) {
  return {significand, static_cast<std::uint16_t>((negative ? extended::kSignBit : 0) |
                                                  (exponent + extended::kExponentBias))};
}

// The argument in the binade of x (sign and exponent kept) at which pred of the MPFR result
// changes from true to false as the significand grows, found by bisection.
Bits boundary(Bits x, const std::function<bool(Bits)>& pred) {
  std::uint64_t low = kTop, high = ~std::uint64_t{0};
  EXPECT_TRUE(pred({low, x.sign_exponent}));
  EXPECT_FALSE(pred({high, x.sign_exponent}));
  while (high - low > 1) {
    const std::uint64_t middle = low + (high - low) / 2;
    (pred({middle, x.sign_exponent}) ? low : high) = middle;
  }
  return {high, x.sign_exponent};
}

// Checks x and its three neighbours on either side.
void check_around(const Function& f, Bits x, Tally& tally) {
  Bits y = x;
  for (int k = 0; k < 3; ++k) y = next_down(y);
  for (int k = 0; k < 7; ++k, y = next_up(y)) check(f, y, tally, true);
}

bool is_finite_result(const Function& f, Bits x) {
  return (reference(f.reference, x).sign_exponent & 0x7fff) != 0x7fff;
}

bool is_normal_result(const Function& f, Bits x) {
  return (reference(f.reference, x).sign_exponent & 0x7fff) != 0;
}

bool is_zero_result(const Function& f, Bits x) {
  return reference(f.reference, x).significand == 0;
}

class Logarithm : public ::testing::TestWithParam<const Function*> {};

TEST_P(Logarithm, EdgeArguments) {
  const Function& f = *GetParam();
  Tally tally;
  for (int k = -16445; k <= 16383; ++k) {
    const Bits p = power_of_two(k);
    check(f, p, tally, true);
    check(f, next_up(p), tally, true);
    if (k > -16445) check(f, next_down(p), tally, true);
  }
  check(f, {~std::uint64_t{0}, 0x7ffe}, tally, true);  // the largest finite value
  check(f, {~std::uint64_t{0} >> 1, 0}, tally, true);  // the largest subnormal
  std::mt19937_64 random(7);
  for (int k = 0; k < 20000; ++k) check(f, {random() >> (1 + k % 63), 0}, tally, true);
  // Next to 1: 1 + j 2^-63 and 1 - j 2^-64.
  for (std::uint64_t j = 1; j <= 40000; ++j) {
    check(f, {kTop + j, 0x3fff}, tally, true);
    check(f, {~std::uint64_t{0} - (j - 1), 0x3ffe}, tally, true);
  }
  // Within 2^-15 of 1, where the tables contribute nothing and the series alone gives the
  // logarithm to its relative precision.
  std::uniform_real_distribution<double> near_one(1.0 - 0x1p-15, 1.0 + 0x1p-15);
  for (int k = 0; k < 50000; ++k)
    check(f, with_random_low_bits(near_one(random), random), tally, true);
  finish(f, "edges", tally);
}

INSTANTIATE_TEST_SUITE_P(Elementary, Logarithm, ::testing::Values(&kLog, &kLog2),
                         [](const auto& info) { return std::string(info.param->name); });

class Exponential : public ::testing::TestWithParam<const Function*> {};

TEST_P(Exponential, EdgeArguments) {
  const Function& f = *GetParam();
  const bool two = f.base == elementary::Base::kTwo;
  Tally tally;
  // The last argument with a finite result (in the binade [8192, 16384), and for 2^x just
  // below 16384), the first with a normal one and the first with one above zero.
  const Bits top_binade = make(false, kTop, 13), bottom_binade = make(true, kTop, 13);
  const Bits overflow =
      two ? power_of_two(14) : boundary(top_binade, [&](Bits x) { return is_finite_result(f, x); });
  check_around(f, overflow, tally);
  check_around(f, next_down(overflow), tally);
  const Bits normal = boundary(bottom_binade, [&](Bits x) { return is_normal_result(f, x); });
  const Bits zero =
      two ? boundary(make(true, kTop, 14), [&](Bits x) { return !is_zero_result(f, x); })
          : boundary(bottom_binade, [&](Bits x) { return !is_zero_result(f, x); });
  check_around(f, normal, tally);
  check_around(f, zero, tally);
  // Subnormal results.
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> subnormal(two ? -16446.0 : -11400.9,
                                                   two ? -16382.0 : -11355.1);
  for (int k = 0; k < 50000; ++k)
    check(f, with_random_low_bits(subnormal(random), random), tally, true);
  // Exact powers of two (2^x at the integers) and the halves between them.
  for (int n = -16447; n <= 16384; ++n) {
    check(f, from_double(n), tally, true);
    check(f, from_double(n + 0.5), tally, true);
  }
  // Small arguments, and next to 2^-65 below which the result is 1.
  for (int k = 1; k <= 70; ++k) {
    for (const Bits x : {power_of_two(-k), negated(power_of_two(-k))}) {
      check_around(f, x, tally);
    }
  }
  // e^x with x = (2j + 1) 2^-64 and -(2j + 1) 2^-65: within (2j + 1)^2 2^-66 of a unit of the
  // last place above a midpoint.
  for (std::uint64_t j = 0; j < 100000; ++j) {
    const std::uint64_t odd = 2 * j + 1;
    const int width = 64 - std::countl_zero(odd);
    check(f, make(false, odd << (64 - width), width - 65), tally, true);
    check(f, make(true, odd << (64 - width), width - 66), tally, true);
  }
  finish(f, "edges", tally);
}

INSTANTIATE_TEST_SUITE_P(Elementary, Exponential, ::testing::Values(&kExp, &kExp2),
                         [](const auto& info) { return std::string(info.param->name); });

}  // namespace
}  // namespace elementary_test
