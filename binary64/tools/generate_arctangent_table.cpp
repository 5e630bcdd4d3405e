// Writes binary64/arctangent_table.h: the regions of the arctangent's argument reduction, the
// arctangents of their centres as sums of two doubles, pi/2 likewise, and the coefficients of
// the odd polynomial for the reduced argument, fitted by the Remez exchange in MPFR at 256 bits.
// Run through the build target binary64-arctangent-table, which rewrites the file in the source
// tree; the same program writes the same bytes.
#include <mpfr.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "tools/table_writer.h"

using table_writer::hex;

namespace {

constexpr mpfr_prec_t kPrecision = 256;
constexpr int kCoefficients = 7;  // of Q, in u = t^2: atan(t) = t + t u Q(u)
constexpr int kGrid = 6000;       // points where the error's extrema are looked for
constexpr int kIterations = 30;

// A variable of kPrecision bits that clears itself.
struct Real {
  Real() { mpfr_init2(v, kPrecision); }
  Real(const Real& other) {
    mpfr_init2(v, kPrecision);
    mpfr_set(v, other.v, MPFR_RNDN);
  }
  Real& operator=(const Real& other) {
    mpfr_set(v, other.v, MPFR_RNDN);
    return *this;
  }
  ~Real() { mpfr_clear(v); }
  mpfr_t v;
};

// The reduction: |x| in [start, next start) becomes t = (|x| - c) / (1 + c |x|) with centre
// c, and atan |x| = atan c + atan t. Below the first start t = |x| (centre 0); from the last
// start on t = -1 / |x| (centre infinity, atan c = pi/2). The arctangents of the centres are
// near pi/12, 2 pi/12, ..., 5 pi/12 and those of the starts near the odd multiples of pi/24
// between them, each rounded to 6 significant bits; a region's ends lie in [c/2, 2c], so that
// |x| - c is exact (the last start is 2c for that).
struct Region {
  double start, centre;
};
constexpr Region kRegions[] = {
    {0x1.1p-3, 0x1.1p-2},    // 0.1328125, 0.265625
    {0x1.a8p-2, 0x1.28p-1},  // 0.4140625, 0.578125
    {0x1.88p-1, 1.0},        // 0.765625, 1
    {0x1.5p0, 0x1.b8p0},     // 1.3125, 1.71875
    {0x1.38p1, 0x1.ep1},     // 2.4375, 3.75
};
constexpr double kLastStart = 0x1.ep2;  // 7.5 = 2 * 3.75

// atan(t) - t over t^3 at u = t^2 (-1/3 at u = 0), the function Q approximates.
void target(mpfr_ptr q, mpfr_srcptr u) {
  if (mpfr_zero_p(u)) {
    mpfr_set_si(q, -1, MPFR_RNDN);
    mpfr_div_ui(q, q, 3, MPFR_RNDN);
    return;
  }
  Real t, a;
  mpfr_sqrt(t.v, u, MPFR_RNDN);
  mpfr_atan(a.v, t.v, MPFR_RNDN);
  mpfr_sub(a.v, a.v, t.v, MPFR_RNDN);
  mpfr_mul(t.v, t.v, u, MPFR_RNDN);
  mpfr_div(q, a.v, t.v, MPFR_RNDN);
}

// p(u) - Q(u) for the coefficients c (lowest degree first).
void error_at(mpfr_ptr e, const std::vector<Real>& c, mpfr_srcptr u) {
  Real p;
  mpfr_set_ui(p.v, 0, MPFR_RNDN);
  for (int j = static_cast<int>(c.size()) - 1; j >= 0; --j) {
    mpfr_mul(p.v, p.v, u, MPFR_RNDN);
    mpfr_add(p.v, p.v, c[j].v, MPFR_RNDN);
  }
  target(e, u);
  mpfr_sub(e, p.v, e, MPFR_RNDN);
}

// Solves a x = b in place by Gaussian elimination with partial pivoting; x in b.
void solve(std::vector<std::vector<Real>>& a, std::vector<Real>& b) {
  const int n = static_cast<int>(b.size());
  Real f, g;
  for (int k = 0; k < n; ++k) {
    int pivot = k;
    for (int i = k + 1; i < n; ++i) {
      if (mpfr_cmpabs(a[i][k].v, a[pivot][k].v) > 0) pivot = i;
    }
    std::swap(a[k], a[pivot]);
    std::swap(b[k], b[pivot]);
    for (int i = k + 1; i < n; ++i) {
      mpfr_div(f.v, a[i][k].v, a[k][k].v, MPFR_RNDN);
      for (int j = k; j < n; ++j) {
        mpfr_mul(g.v, f.v, a[k][j].v, MPFR_RNDN);
        mpfr_sub(a[i][j].v, a[i][j].v, g.v, MPFR_RNDN);
      }
      mpfr_mul(g.v, f.v, b[k].v, MPFR_RNDN);
      mpfr_sub(b[i].v, b[i].v, g.v, MPFR_RNDN);
    }
  }
  for (int k = n - 1; k >= 0; --k) {
    for (int j = k + 1; j < n; ++j) {
      mpfr_mul(g.v, a[k][j].v, b[j].v, MPFR_RNDN);
      mpfr_sub(b[k].v, b[k].v, g.v, MPFR_RNDN);
    }
    mpfr_div(b[k].v, b[k].v, a[k][k].v, MPFR_RNDN);
  }
}

// The point i of n + 1 Chebyshev points of [0, end]: end (1 - cos(pi i / n)) / 2.
void chebyshev_point(mpfr_ptr u, int i, int n, mpfr_srcptr end) {
  Real pi;
  mpfr_const_pi(pi.v, MPFR_RNDN);
  mpfr_mul_si(u, pi.v, i, MPFR_RNDN);
  mpfr_div_si(u, u, n, MPFR_RNDN);
  mpfr_cos(u, u, MPFR_RNDN);
  mpfr_si_sub(u, 1, u, MPFR_RNDN);
  mpfr_mul(u, u, end, MPFR_RNDN);
  mpfr_div_2ui(u, u, 1, MPFR_RNDN);
}

// The coefficients of the polynomial of kCoefficients terms with the least greatest error
// |p - Q| on [0, end], by the Remez exchange.
std::vector<Real> remez(mpfr_srcptr end) {
  const int n = kCoefficients;
  std::vector<Real> reference(n + 1), grid(kGrid + 1), errors(kGrid + 1);
  for (int i = 0; i <= n; ++i) chebyshev_point(reference[i].v, i, n, end);
  for (int i = 0; i <= kGrid; ++i) chebyshev_point(grid[i].v, i, kGrid, end);
  std::vector<Real> c(n);
  for (int iteration = 0; iteration < kIterations; ++iteration) {
    // p(u_i) + (-1)^i E = Q(u_i) at the n + 1 reference points.
    std::vector<std::vector<Real>> a(n + 1, std::vector<Real>(n + 1));
    std::vector<Real> b(n + 1);
    for (int i = 0; i <= n; ++i) {
      mpfr_set_ui(a[i][0].v, 1, MPFR_RNDN);
      for (int j = 1; j < n; ++j) mpfr_mul(a[i][j].v, a[i][j - 1].v, reference[i].v, MPFR_RNDN);
      mpfr_set_si(a[i][n].v, i % 2 == 0 ? 1 : -1, MPFR_RNDN);
      target(b[i].v, reference[i].v);
    }
    solve(a, b);
    for (int j = 0; j < n; ++j) c[j] = b[j];
    // The new reference: the extreme error of each run of one sign on the grid.
    for (int i = 0; i <= kGrid; ++i) error_at(errors[i].v, c, grid[i].v);
    std::vector<int> extremes;
    int best = 0;
    for (int i = 1; i <= kGrid + 1; ++i) {
      if (i == kGrid + 1 || mpfr_sgn(errors[i].v) != mpfr_sgn(errors[best].v)) {
        extremes.push_back(best);
        best = i;
      } else if (mpfr_cmpabs(errors[i].v, errors[best].v) > 0) {
        best = i;
      }
    }
    if (static_cast<int>(extremes.size()) != n + 1) {
      std::fprintf(stderr, "Remez: %zu sign changes, not %d\n", extremes.size(), n + 1);
      std::exit(EXIT_FAILURE);
    }
    for (int i = 0; i <= n; ++i) reference[i] = grid[extremes[i]];
  }
  return c;
}

// The greatest |p - Q| on the grid of [0, end] for the coefficients rounded to doubles.
double rounded_error(const std::vector<double>& coefficients, mpfr_srcptr end) {
  std::vector<Real> c(coefficients.size());
  for (std::size_t j = 0; j < c.size(); ++j) mpfr_set_d(c[j].v, coefficients[j], MPFR_RNDN);
  Real u, e, worst;
  mpfr_set_ui(worst.v, 0, MPFR_RNDN);
  for (int i = 0; i <= kGrid; ++i) {
    chebyshev_point(u.v, i, kGrid, end);
    error_at(e.v, c, u.v);
    mpfr_abs(e.v, e.v, MPFR_RNDN);
    if (mpfr_cmp(e.v, worst.v) > 0) worst = e;
  }
  return mpfr_get_d(worst.v, MPFR_RNDU);
}

// The value and the rounding error of value, as two doubles.
std::pair<double, double> split(mpfr_srcptr value) {
  Real rest;
  const double high = mpfr_get_d(value, MPFR_RNDN);
  mpfr_sub_d(rest.v, value, high, MPFR_RNDN);
  return {high, mpfr_get_d(rest.v, MPFR_RNDN)};
}

// |t| at x for the centre c: |x - c| / (1 + c x), or 1 / x for the last region.
double reduced(double x, double c) {
  Real t, d;
  mpfr_set_d(t.v, x, MPFR_RNDN);
  if (c == 0) return x;
  mpfr_sub_d(t.v, t.v, c, MPFR_RNDN);
  mpfr_set_d(d.v, x, MPFR_RNDN);
  mpfr_mul_d(d.v, d.v, c, MPFR_RNDN);
  mpfr_add_ui(d.v, d.v, 1, MPFR_RNDN);
  mpfr_div(t.v, t.v, d.v, MPFR_RNDN);
  mpfr_abs(t.v, t.v, MPFR_RNDN);
  return mpfr_get_d(t.v, MPFR_RNDU);
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = table_writer::output_path(argc, argv);
  if (path == nullptr) return 2;
  // The greatest |t| over the regions: t is monotonic in each, so at one of its ends.
  constexpr int kCount = sizeof kRegions / sizeof kRegions[0];
  double bound = kRegions[0].start;
  for (int k = 0; k < kCount; ++k) {
    const double end = k + 1 < kCount ? kRegions[k + 1].start : kLastStart;
    const double c = kRegions[k].centre;
    if (!(c / 2 <= kRegions[k].start && end <= 2 * c)) {
      std::fprintf(stderr, "region %d: |x| - c is not exact\n", k);
      return EXIT_FAILURE;
    }
    for (const double x : {kRegions[k].start, end}) {
      const double t = reduced(x, c);
      if (t > bound) bound = t;
    }
  }
  if (1 / kLastStart > bound) bound = 1 / kLastStart;

  Real end;
  mpfr_set_d(end.v, bound, MPFR_RNDN);
  mpfr_sqr(end.v, end.v, MPFR_RNDU);
  const std::vector<Real> fitted = remez(end.v);
  std::vector<double> coefficients;
  for (const Real& c : fitted) coefficients.push_back(mpfr_get_d(c.v, MPFR_RNDN));
  const double error = rounded_error(coefficients, end.v);

  table_writer::TableFile out(path, "binary64/tools/generate_arctangent_table.cpp",
                              "binary64-arctangent-table", "#pragma once",
                              "binary64::arctangent_table");
  if (!out.is_open()) return 1;
  out.print(
      "// |x| from start on (up to the next start) is reduced with the centre c: "
      "atan c = atan_high + atan_low.\n"
      "struct Region {\n  double start, centre, atan_high, atan_low;\n};\n\n"
      "inline constexpr int kRegions = %d;\n"
      "inline constexpr Region kRegion[kRegions] = {\n",
      kCount);
  Real v;
  for (const Region& r : kRegions) {
    mpfr_set_d(v.v, r.centre, MPFR_RNDN);
    mpfr_atan(v.v, v.v, MPFR_RNDN);
    const auto [high, low] = split(v.v);
    out.row(table_writer::braces({hex(r.start), hex(r.centre), hex(high), hex(low)}));
  }
  mpfr_const_pi(v.v, MPFR_RNDN);
  mpfr_div_2ui(v.v, v.v, 1, MPFR_RNDN);
  const auto [half_pi_high, half_pi_low] = split(v.v);
  out.print(
      "};\n\n// From here on t = -1/|x| and atan |x| = pi/2 + atan t.\n"
      "inline constexpr double kLastStart = %s;\n"
      "inline constexpr double kHalfPiHigh = %s;\n"
      "inline constexpr double kHalfPiLow = %s;\n\n",
      hex(kLastStart).c_str(), hex(half_pi_high).c_str(), hex(half_pi_low).c_str());
  out.print(
      "// atan t = t + t u Q(u), u = t^2, for |t| <= %s; Q(u) = sum of kQ[j] u^j,\n"
      "// within %s of (atan t - t) / t^3.\n"
      "inline constexpr double kQ[%d] = {\n",
      hex(bound).c_str(), hex(error).c_str(), kCoefficients);
  for (const double c : coefficients) out.row(hex(c));
  out.print("};\n");
  return out.finish() ? EXIT_SUCCESS : EXIT_FAILURE;
}
