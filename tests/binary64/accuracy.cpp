// The error against MPFR, and the conditions raised, of the double functions.
#include "tests/binary64/accuracy.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "binary64/binary64.h"

namespace binary64_test {
namespace {

// A double has 53 bits, so arguments convert exactly and the reference's own rounding is
// negligible beside an ulp.
constexpr mpfr_prec_t kPrecision = 128;
// Underflow and inexact are left out, as correct results may raise them.
constexpr int kForbidden = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

}  // namespace

Checker::Checker() {
  mpfr_inits2(kPrecision, x_, y_, exact_, error_, nullptr);
}

Checker::~Checker() {
  mpfr_clears(x_, y_, exact_, error_, nullptr);
}

void Checker::unary(double (*f)(double), UnaryReference reference, double x, Tally& tally) {
  std::feclearexcept(FE_ALL_EXCEPT);
  const double result = f(x);
  // The flags are read before any MPFR call, which could raise some of its own.
  const bool flagged = std::fetestexcept(kForbidden) != 0;
  mpfr_set_d(x_, x, MPFR_RNDN);
  reference(exact_, x_, MPFR_RNDN);
  compare(result, flagged, x, 0.0, tally);
}

void Checker::power(double x, double y, Tally& tally) {
  std::feclearexcept(FE_ALL_EXCEPT);
  const double result = binary64::pow(x, y);
  const bool flagged = std::fetestexcept(kForbidden) != 0;
  mpfr_set_d(x_, x, MPFR_RNDN);
  mpfr_set_d(y_, y, MPFR_RNDN);
  mpfr_pow(exact_, x_, y_, MPFR_RNDN);
  compare(result, flagged, x, y, tally);
}

// The result against exact_: the correctly rounded double where it is 0, infinite or a NaN,
// else the error in ulps of the exact value's binade.
void Checker::compare(double result, bool flagged, double x, double y, Tally& tally) {
  ++tally.tried;
  const double rounded = mpfr_get_d(exact_, MPFR_RNDN);
  // Flags count only where the reference rounds to a finite normal double; an infinite result, for
  // instance, may rightly raise overflow.
  if (std::isfinite(rounded) && std::fabs(rounded) >= 0x1p-1022 && flagged) {
    ++tally.spurious_flags;
    if (tally.spurious_flags <= 5) std::printf("  conditions raised at %a, %a\n", x, y);
  }
  const bool plain = std::isfinite(rounded) && std::isfinite(result) && rounded != 0;
  if (!plain) {
    // NaN equals nothing, so it needs its own test. Where the reference rounds to 0, the smallest
    // subnormal of either sign also passes, and the sign of a zero is not compared.
    const bool same = std::isnan(rounded)
                          ? std::isnan(result)
                          : result == rounded || (rounded == 0 && std::fabs(result) == 0x1p-1074);
    if (!same) {
      ++tally.mismatched;
      if (tally.mismatched <= 5) std::printf("  %a, %a gives %a, not %a\n", x, y, result, rounded);
    }
    return;
  }
  long exponent = mpfr_get_exp(exact_);  // exact in [2^(e-1), 2^e)
  // Below the normal range the spacing stays at 2^-1074, and the clamp gives that scale: 53 + 1021
  // = 1074.
  if (exponent < -1021) exponent = -1021;
  mpfr_sub_d(error_, exact_, result, MPFR_RNDN);
  mpfr_abs(error_, error_, MPFR_RNDN);
  // Dividing by the ulp 2^(e-53) turns the difference into ulps. For an exact value near 1.5, e is
  // 1, so a difference of 2^-53 times 2^52 gives 0.5.
  mpfr_mul_2si(error_, error_, 53 - exponent, MPFR_RNDN);
  const double error = mpfr_get_d(error_, MPFR_RNDN);
  if (error > tally.worst_error) {
    tally.worst_error = error;
    tally.worst_x = x;
    tally.worst_y = y;
  }
}

void expect_within(const char* name, const Tally& tally, double bound) {
  std::printf("%s: %ld arguments, worst error %.4f ulp at x = %a (%.17g)", name, tally.tried,
              tally.worst_error, tally.worst_x, tally.worst_x);
  // Unary checks pass 0 for y, so y is printed only for a power whose worst case has a nonzero y.
  if (tally.worst_y != 0) std::printf(", y = %a (%.17g)", tally.worst_y, tally.worst_y);
  std::printf("\n");
  EXPECT_EQ(tally.mismatched, 0) << name;
  EXPECT_EQ(tally.spurious_flags, 0) << name;
  EXPECT_LT(tally.worst_error, bound) << name;
}

long arguments_per_function() {
  if (const char* text = std::getenv("D2O_BINARY64_ARGUMENTS")) return std::atol(text);
  return BINARY64_TEST_ARGUMENTS;
}

double random_finite(std::mt19937_64& random, bool positive) {
  for (;;) {
    std::uint64_t bits = random();
    // The shift clears the sign bit and leaves 63 random bits; +0 remains possible.
    if (positive) bits >>= 1;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    // Infinities and NaNs, about one pattern in 2048, are drawn again.
    if (std::isfinite(d)) return d;
  }
}

}  // namespace binary64_test
