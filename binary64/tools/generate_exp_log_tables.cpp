// Writes binary64/exp_log_tables.cpp: the tables and polynomials of the exponential and the
// logarithm, each constant the nearest double (or the nearest value of the stated form) to the
// exact one, computed with MPFR at 256 bits. The polynomials interpolate the function at the
// Chebyshev nodes of their interval, which comes within a small factor of the best uniform
// approximation; the error of each, with its coefficients rounded to doubles, is printed on
// standard error. Run through the build target binary64-exp-log-tables, which rewrites the file
// in the source tree.
#include <mpfr.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "binary64/exp_log_tables.h"
#include "tools/table_writer.h"

using namespace binary64;
using table_writer::braces;
using table_writer::hex;

namespace {

constexpr mpfr_prec_t kPrecision = 256;

double from_bits(std::uint64_t bits) {
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

std::uint64_t to_bits(double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}

// (e^r - 1 - r) / r^2 = sum over k >= 0 of r^k / (k + 2)!, by its series (|r| < 0.01).
void exp_quotient(mpfr_t out, const mpfr_t r) {
  mpfr_t term;
  mpfr_init2(term, kPrecision);
  mpfr_set_d(term, 0.5, MPFR_RNDN);
  mpfr_set(out, term, MPFR_RNDN);
  for (int k = 1; k < 60; ++k) {
    mpfr_mul(term, term, r, MPFR_RNDN);
    mpfr_div_ui(term, term, k + 2, MPFR_RNDN);
    mpfr_add(out, out, term, MPFR_RNDN);
  }
  mpfr_clear(term);
}

// (log1p(r) - r + r^2/2) / r^3 = sum over k >= 0 of (-r)^k / (k + 3), by its series
// (|r| < 0.01).
void log_quotient(mpfr_t out, const mpfr_t r) {
  mpfr_t power, term;
  mpfr_inits2(kPrecision, power, term, nullptr);
  mpfr_set_ui(power, 1, MPFR_RNDN);
  mpfr_set_ui(out, 0, MPFR_RNDN);
  for (int k = 0; k < 120; ++k) {
    mpfr_div_ui(term, power, k + 3, MPFR_RNDN);
    mpfr_add(out, out, term, MPFR_RNDN);
    mpfr_mul(power, power, r, MPFR_RNDN);
    mpfr_neg(power, power, MPFR_RNDN);
  }
  mpfr_clears(power, term, nullptr);
}

// x rounded to the given number of significant bits.
double significant_bits(const mpfr_t x, mpfr_prec_t bits) {
  mpfr_t rounded;
  mpfr_init2(rounded, bits);
  mpfr_set(rounded, x, MPFR_RNDN);
  const double d = mpfr_get_d(rounded, MPFR_RNDN);
  mpfr_clear(rounded);
  return d;
}

using Quotient = void (*)(mpfr_t, const mpfr_t);

// The coefficients, rounded to doubles, of the polynomial of the given degree that equals g at
// the degree + 1 Chebyshev nodes of [-radius, radius] (Gaussian elimination with partial
// pivoting on the Vandermonde system).
std::vector<double> chebyshev_fit(Quotient g, double radius, int degree) {
  const int n = degree + 1;
  std::vector<mpfr_t> a(n * (n + 1));
  for (mpfr_t& m : a) mpfr_init2(m, kPrecision);
  mpfr_t node, pi, t;
  mpfr_inits2(kPrecision, node, pi, t, nullptr);
  mpfr_const_pi(pi, MPFR_RNDN);
  for (int j = 0; j < n; ++j) {
    mpfr_mul_ui(node, pi, 2 * j + 1, MPFR_RNDN);
    mpfr_div_ui(node, node, 2 * n, MPFR_RNDN);
    mpfr_cos(node, node, MPFR_RNDN);
    mpfr_mul_d(node, node, radius, MPFR_RNDN);
    mpfr_set_ui(t, 1, MPFR_RNDN);
    for (int k = 0; k < n; ++k) {
      mpfr_set(a[j * (n + 1) + k], t, MPFR_RNDN);
      mpfr_mul(t, t, node, MPFR_RNDN);
    }
    g(a[j * (n + 1) + n], node);
  }
  for (int c = 0; c < n; ++c) {
    int pivot = c;
    for (int j = c + 1; j < n; ++j) {
      if (mpfr_cmpabs(a[j * (n + 1) + c], a[pivot * (n + 1) + c]) > 0) pivot = j;
    }
    for (int k = 0; k <= n; ++k) mpfr_swap(a[c * (n + 1) + k], a[pivot * (n + 1) + k]);
    for (int j = 0; j < n; ++j) {
      if (j == c) continue;
      mpfr_div(t, a[j * (n + 1) + c], a[c * (n + 1) + c], MPFR_RNDN);
      for (int k = c; k <= n; ++k) {
        mpfr_mul(node, t, a[c * (n + 1) + k], MPFR_RNDN);
        mpfr_sub(a[j * (n + 1) + k], a[j * (n + 1) + k], node, MPFR_RNDN);
      }
    }
  }
  std::vector<double> coefficients(n);
  for (int c = 0; c < n; ++c) {
    mpfr_div(t, a[c * (n + 1) + n], a[c * (n + 1) + c], MPFR_RNDN);
    coefficients[c] = mpfr_get_d(t, MPFR_RNDN);
  }
  mpfr_clears(node, pi, t, nullptr);
  for (mpfr_t& m : a) mpfr_clear(m);
  return coefficients;
}

// The largest |r^power (g(r) - p(r))| / |scale(r)| on a fine grid of [-radius, radius], p the
// polynomial of the rounded coefficients and scale(r) 1 (absolute error) or r (relative error
// of a logarithm near 1).
double fit_error(Quotient g, const std::vector<double>& p, double radius, int power,
                 bool relative_to_r) {
  mpfr_t r, exact, approx, e;
  mpfr_inits2(kPrecision, r, exact, approx, e, nullptr);
  double worst = 0;
  constexpr int kGrid = 4000;
  for (int j = -kGrid; j <= kGrid; ++j) {
    if (j == 0) continue;
    mpfr_set_si(r, j, MPFR_RNDN);
    mpfr_mul_d(r, r, radius / kGrid, MPFR_RNDN);
    g(exact, r);
    mpfr_set_ui(approx, 0, MPFR_RNDN);
    for (int k = static_cast<int>(p.size()) - 1; k >= 0; --k) {
      mpfr_mul(approx, approx, r, MPFR_RNDN);
      mpfr_add_d(approx, approx, p[k], MPFR_RNDN);
    }
    mpfr_sub(e, exact, approx, MPFR_RNDN);
    for (int k = 0; k < power - (relative_to_r ? 1 : 0); ++k) mpfr_mul(e, e, r, MPFR_RNDN);
    const double d = mpfr_get_d(e, MPFR_RNDN);
    if (d > worst || -d > worst) worst = d < 0 ? -d : d;
  }
  mpfr_clears(r, exact, approx, e, nullptr);
  return worst;
}

// The coefficients as hexadecimal literals.
std::vector<std::string> hex_values(const std::vector<double>& p) {
  std::vector<std::string> values;
  for (const double c : p) values.push_back(hex(c));
  return values;
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = table_writer::output_path(argc, argv);
  if (path == nullptr) return 2;
  table_writer::TableFile out(path, "binary64/tools/generate_exp_log_tables.cpp",
                              "binary64-exp-log-tables", "#include \"binary64/exp_log_tables.h\"",
                              "binary64");
  if (!out.is_open()) return 1;
  mpfr_t v, w, ln2;
  mpfr_inits2(kPrecision, v, w, ln2, nullptr);
  mpfr_const_log2(ln2, MPFR_RNDN);

  // The exponential.
  constexpr int n = kExpTableSize;
  mpfr_ui_div(v, n, ln2, MPFR_RNDN);
  out.print("const double kExpInvLn2N = %s;\n", hex(mpfr_get_d(v, MPFR_RNDN)).c_str());
  mpfr_div_ui(v, ln2, n, MPFR_RNDN);
  // |k| < 2^(11 + kExpTableBits) for |x| < 1024, so that k times it is exact.
  const double ln2_hi_n = significant_bits(v, 42 - kExpTableBits);
  mpfr_sub_d(v, v, ln2_hi_n, MPFR_RNDN);
  out.print("const double kExpNegLn2HiN = %s;\n", hex(-ln2_hi_n).c_str());
  out.print("const double kExpNegLn2LoN = %s;\n", hex(-mpfr_get_d(v, MPFR_RNDN)).c_str());
  // |r| <= log(2) / 2N, and up to 3.3% more with the tail of the argument that the power adds
  // (below 2^-24 of an argument below 746).
  const double exp_radius = 1.04 * mpfr_get_d(ln2, MPFR_RNDN) / (2 * n);
  const std::vector<double> exp_poly = chebyshev_fit(exp_quotient, exp_radius, kExpPolyDegree - 2);
  out.one_line_array("double", "kExpPoly", hex_values(exp_poly));
  std::fprintf(stderr, "exp: |r| <= %a, polynomial error %a\n", exp_radius,
               fit_error(exp_quotient, exp_poly, exp_radius, 2, false));

  out.print("\nconst ExpEntry kExpTable[kExpTableSize] = {\n");
  for (int i = 0; i < n; ++i) {
    mpfr_set_si_2exp(v, i, -kExpTableBits, MPFR_RNDN);
    mpfr_exp2(v, v, MPFR_RNDN);
    const double t = mpfr_get_d(v, MPFR_RNDN);
    mpfr_div_d(v, v, t, MPFR_RNDN);
    mpfr_sub_ui(v, v, 1, MPFR_RNDN);
    const std::uint64_t bits =
        to_bits(t) - (std::uint64_t{static_cast<unsigned>(i)} << (52 - kExpTableBits));
    out.row(braces({table_writer::hex_bits(bits), hex(mpfr_get_d(v, MPFR_RNDN))}));
  }

  // The logarithm.
  const double ln2_hi = significant_bits(ln2, 42);
  out.print("};\n\nconst double kLn2Hi = %s;\n", hex(ln2_hi).c_str());
  mpfr_sub_d(v, ln2, ln2_hi, MPFR_RNDN);
  out.print("const double kLn2Lo = %s;\n", hex(mpfr_get_d(v, MPFR_RNDN)).c_str());

  double log_radius = 0;
  out.print("\nconst LogEntry kLogTable[kLogTableSize] = {\n");
  for (int i = 0; i < kLogTableSize; ++i) {
    const auto start =
        kLogOffset + (std::uint64_t{static_cast<unsigned>(i)} << (52 - kLogTableBits));
    const double a = from_bits(start);
    const double b = from_bits(start + (std::uint64_t{1} << (52 - kLogTableBits)));
    double invc = 1.0;
    if (!(a <= 1.0 && 1.0 < b)) {
      // 2 / (a + b) to the nearest multiple of 2^-12.
      mpfr_set_d(v, a, MPFR_RNDN);
      mpfr_add_d(v, v, b, MPFR_RNDN);
      mpfr_ui_div(v, 1u << 13, v, MPFR_RNDN);
      mpfr_rint(v, v, MPFR_RNDN);
      invc = mpfr_get_d(v, MPFR_RNDN) / 4096;
    }
    for (const double z : {a, b}) {
      const double r = z * invc - 1.0;  // exact: invc has 13 bits, z is one of 53 at most
      if (r > log_radius || -r > log_radius) log_radius = r < 0 ? -r : r;
    }
    mpfr_set_d(v, invc, MPFR_RNDN);
    mpfr_ui_div(v, 1, v, MPFR_RNDN);
    mpfr_log(v, v, MPFR_RNDN);
    mpfr_mul_2si(w, v, 42, MPFR_RNDN);
    mpfr_rint(w, w, MPFR_RNDN);
    mpfr_mul_2si(w, w, -42, MPFR_RNDN);
    const double logc_hi = mpfr_get_d(w, MPFR_RNDN);
    mpfr_sub(v, v, w, MPFR_RNDN);
    out.row(braces({hex(invc), hex(logc_hi), hex(mpfr_get_d(v, MPFR_RNDN))}));
  }
  out.print("};\n\n");
  const std::vector<double> log_poly = chebyshev_fit(log_quotient, log_radius, kLogPolyDegree - 3);
  out.one_line_array("double", "kLogPoly", hex_values(log_poly));
  std::fprintf(stderr, "log: |r| <= %a, polynomial error relative to r %a\n", log_radius,
               fit_error(log_quotient, log_poly, log_radius, 3, true));

  mpfr_clears(v, w, ln2, nullptr);
  return out.finish() ? EXIT_SUCCESS : EXIT_FAILURE;
}
