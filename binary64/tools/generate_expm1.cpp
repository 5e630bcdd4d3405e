// Writes binary64/exponential_minus_one_coefficients.h: the constants of binary64::expm1, from
// MPFR at 512 bits. The polynomial P interpolates (e^r - 1 - r - r^2/2) / r^3 at the Chebyshev
// nodes of [-kReach, kReach], the range of the reduced argument; that of small arguments is the
// Taylor polynomial of degree kSmallDegree. The file records the relative error of
// r + r^2/2 + r^3 P(r) with the coefficients rounded to double. Run through the build target
// binary64-expm1-coefficients, which rewrites the file in the source tree.
#include <mpfr.h>

#include <cstdlib>
#include <vector>

#include "tools/table_writer.h"

using table_writer::hex;

namespace {

constexpr mpfr_prec_t kPrecision = 512;
constexpr int kDegree = 9;              // of P
constexpr double kReach = 0.3466;       // ln(2)/2 = 0.34657359..., with the reduction's rounding
constexpr int kLn2HighBits = 42;        // k ln2_high is exact for |k| <= 2^11
constexpr int kConstantBits = 18;       // c[0] r^3 is exact for r of 11 bits
constexpr int kSmallDegree = 4;         // of the small arguments' polynomial
constexpr double kSmallReach = 0x1p-7;  // its range
constexpr int kErrorSamples = 20000;    // points of the error measurement on each side of 0
static_assert(kDegree % 2 == 1, "an even number of nodes, none of them 0");

// The value of v rounded to nearest double.
double nearest(const mpfr_t v) {
  return mpfr_get_d(v, MPFR_RNDN);
}

// q = (e^r - 1 - r - r^2/2) / r^3 for r != 0.
void cubic_remainder(mpfr_t q, const mpfr_t r) {
  mpfr_t t, r2;
  mpfr_inits2(kPrecision, t, r2, nullptr);
  mpfr_expm1(q, r, MPFR_RNDN);
  mpfr_sub(q, q, r, MPFR_RNDN);
  mpfr_sqr(r2, r, MPFR_RNDN);
  mpfr_div_2ui(t, r2, 1, MPFR_RNDN);
  mpfr_sub(q, q, t, MPFR_RNDN);
  mpfr_mul(t, r2, r, MPFR_RNDN);
  mpfr_div(q, q, t, MPFR_RNDN);
  mpfr_clears(t, r2, nullptr);
}

// The coefficients c[0..kDegree] of the polynomial through (node, q(node)) at the Chebyshev
// nodes, by Gaussian elimination with partial pivoting on the Vandermonde system, each rounded to
// double but c[0] to kConstantBits, and c[0]'s rounding error c[kDegree + 1].
std::vector<double> interpolate() {
  constexpr int n = kDegree + 1;
  std::vector<mpfr_t> a(n * (n + 1));
  for (mpfr_t& v : a) mpfr_init2(v, kPrecision);
  mpfr_t node, pi, t;
  mpfr_inits2(kPrecision, node, pi, t, nullptr);
  mpfr_const_pi(pi, MPFR_RNDN);
  for (int i = 0; i < n; ++i) {
    mpfr_mul_ui(node, pi, 2 * i + 1, MPFR_RNDN);
    mpfr_div_ui(node, node, 2 * n, MPFR_RNDN);
    mpfr_cos(node, node, MPFR_RNDN);
    mpfr_mul_d(node, node, kReach, MPFR_RNDN);
    mpfr_set_ui(a[i * (n + 1)], 1, MPFR_RNDN);
    for (int j = 1; j < n; ++j)
      mpfr_mul(a[i * (n + 1) + j], a[i * (n + 1) + j - 1], node, MPFR_RNDN);
    cubic_remainder(a[i * (n + 1) + n], node);
  }
  for (int column = 0; column < n; ++column) {
    int pivot = column;
    for (int i = column + 1; i < n; ++i) {
      if (mpfr_cmpabs(a[i * (n + 1) + column], a[pivot * (n + 1) + column]) > 0) pivot = i;
    }
    for (int j = 0; j <= n; ++j) mpfr_swap(a[column * (n + 1) + j], a[pivot * (n + 1) + j]);
    for (int i = 0; i < n; ++i) {
      if (i == column) continue;
      mpfr_div(t, a[i * (n + 1) + column], a[column * (n + 1) + column], MPFR_RNDN);
      for (int j = column; j <= n; ++j) {
        mpfr_mul(node, t, a[column * (n + 1) + j], MPFR_RNDN);
        mpfr_sub(a[i * (n + 1) + j], a[i * (n + 1) + j], node, MPFR_RNDN);
      }
    }
  }
  std::vector<double> c(n + 1);
  for (int i = 0; i < n; ++i) {
    mpfr_div(t, a[i * (n + 1) + n], a[i * (n + 1) + i], MPFR_RNDN);
    if (i == 0) {
      mpfr_set(node, t, MPFR_RNDN);
      mpfr_prec_round(node, kConstantBits, MPFR_RNDN);
      c[0] = nearest(node);
      mpfr_sub_d(t, t, c[0], MPFR_RNDN);
      c[n] = nearest(t);
    } else {
      c[i] = nearest(t);
    }
  }
  for (mpfr_t& v : a) mpfr_clear(v);
  mpfr_clears(node, pi, t, nullptr);
  return c;
}

// The largest relative error of r + r^2/2 + r^3 (P(r) + low) against e^r - 1 on a grid over
// [-reach, reach], as its base-2 logarithm, for P of the coefficients c.
double relative_error_log2(const std::vector<double>& c, double low, double reach) {
  mpfr_t r, p, e, worst;
  mpfr_inits2(kPrecision, r, p, e, worst, nullptr);
  mpfr_set_ui(worst, 0, MPFR_RNDN);
  for (int i = -kErrorSamples; i <= kErrorSamples; ++i) {
    if (i == 0) continue;
    mpfr_set_d(r, reach, MPFR_RNDN);
    mpfr_mul_si(r, r, i, MPFR_RNDN);
    mpfr_div_ui(r, r, kErrorSamples, MPFR_RNDN);
    mpfr_set_ui(p, 0, MPFR_RNDN);
    for (int j = static_cast<int>(c.size()) - 1; j >= 0; --j) {
      mpfr_mul(p, p, r, MPFR_RNDN);
      mpfr_add_d(p, p, c[j], MPFR_RNDN);
    }
    mpfr_add_d(p, p, low, MPFR_RNDN);
    cubic_remainder(e, r);
    mpfr_sub(p, p, e, MPFR_RNDN);  // P(r) - q(r)
    mpfr_mul(p, p, r, MPFR_RNDN);
    mpfr_mul(p, p, r, MPFR_RNDN);
    mpfr_mul(p, p, r, MPFR_RNDN);
    mpfr_expm1(e, r, MPFR_RNDN);
    mpfr_div(p, p, e, MPFR_RNDN);
    mpfr_abs(p, p, MPFR_RNDN);
    if (mpfr_cmp(p, worst) > 0) mpfr_set(worst, p, MPFR_RNDN);
  }
  mpfr_log2(worst, worst, MPFR_RNDN);
  const double result = mpfr_get_d(worst, MPFR_RNDN);
  mpfr_clears(r, p, e, worst, nullptr);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = table_writer::output_path(argc, argv);
  if (path == nullptr) return 2;
  table_writer::TableFile out(path, "binary64/tools/generate_expm1.cpp",
                              "binary64-expm1-coefficients", "#pragma once",
                              "binary64::expm1_coefficients");
  if (!out.is_open()) return 1;
  mpfr_t ln2, v, w;
  mpfr_inits2(kPrecision, ln2, v, w, nullptr);
  mpfr_const_log2(ln2, MPFR_RNDN);

  mpfr_ui_div(v, 1, ln2, MPFR_RNDN);
  const double inverse_ln2 = nearest(v);
  mpfr_set_prec(v, kLn2HighBits);
  mpfr_set(v, ln2, MPFR_RNDN);
  const double ln2_high = nearest(v);
  mpfr_set_prec(v, kPrecision);
  mpfr_sub_d(v, ln2, ln2_high, MPFR_RNDN);
  const double ln2_low = nearest(v);

  // The largest double x whose e^x - 1 rounds to a finite double: e^x - 1 below the midpoint
  // 2^1024 - 2^970 between the largest double and 2^1024.
  mpfr_set_ui_2exp(v, 1, 1024, MPFR_RNDN);
  mpfr_set_ui_2exp(w, 1, 970, MPFR_RNDN);
  mpfr_sub(v, v, w, MPFR_RNDN);
  mpfr_log1p(v, v, MPFR_RNDN);
  const double overflow_threshold = mpfr_get_d(v, MPFR_RNDD);

  std::vector<double> c = interpolate();
  const double c0_low = c.back();
  c.pop_back();
  std::vector<double> small(kSmallDegree + 1);
  mpfr_set_d(v, 0.5, MPFR_RNDN);  // 1/2!
  for (int i = 0; i <= kSmallDegree; ++i) {
    mpfr_div_ui(v, v, i + 3, MPFR_RNDN);  // 1/(i + 3)!
    small[i] = nearest(v);
  }

  out.print("constexpr double kInverseLn2 = %s;  // 1/ln(2)\n", hex(inverse_ln2).c_str());
  out.print("constexpr double kLn2High = %s;  // ln(2) to %d bits\n", hex(ln2_high).c_str(),
            kLn2HighBits);
  out.print("constexpr double kLn2Low = %s;  // ln(2) - kLn2High\n", hex(ln2_low).c_str());
  out.print("constexpr double kOverflowThreshold = %s;  // the largest x of a finite result\n\n",
            hex(overflow_threshold).c_str());
  out.print(
      "// (e^r - 1 - r - r^2/2) / r^3 = P(r) = c[0] + c[1] r + ... + c[%d] r^%d on\n"
      "// |r| <= %g, with c[0] (to %d bits) + kPolynomialLow in place of c[0];\n"
      "// r + r^2/2 + r^3 P(r) has a relative error below 2^%.1f.\n",
      kDegree, kDegree, kReach, kConstantBits, relative_error_log2(c, c0_low, kReach));
  out.print("constexpr double kPolynomial[%d] = {\n", kDegree + 1);
  for (double x : c) out.row(hex(x));
  out.print("};\nconstexpr double kPolynomialLow = %s;  // of c[0]\n\n", hex(c0_low).c_str());
  out.print(
      "// The same for |r| < %s: 1/3! + r/4! + ... + r^%d/%d!, relative error below 2^%.1f.\n",
      hex(kSmallReach).c_str(), kSmallDegree, kSmallDegree + 3,
      relative_error_log2(small, 0.0, kSmallReach));
  out.print("constexpr double kSmallReach = %s;\n", hex(kSmallReach).c_str());
  out.print("constexpr double kSmallPolynomial[%d] = {\n", kSmallDegree + 1);
  for (double x : small) out.row(hex(x));
  out.print("};\n");
  mpfr_clears(ln2, v, w, nullptr);
  return out.finish() ? EXIT_SUCCESS : EXIT_FAILURE;
}
