// Writes elementary/hard_cases.h: for each of log, log2, exp and exp2, the arguments of the
// extended format found with exact results closest to a midpoint between two extended values,
// with their correctly rounded results and exact distances from MPFR. A heuristic search, not an
// exhaustive one: the fast approximation (128 bits) ranks the arguments by the distance of its
// value from a midpoint, and MPFR at 1024 bits measures the closest few.
//
// Where the results of consecutive arguments lie less than a quarter of a unit in the last place
// apart (e^x and 2^x for |x| < 2^-8, the logarithms for |log x| >= 64), the search walks a binade
// of arguments from one crossing of a midpoint to the next, with the slope of the function,
// and looks at the arguments on either side of each crossing; elsewhere it takes the arguments
// one by one: random ones over the whole range and the arguments next to 1 of the logarithms,
// whose series make their results lie systematically close to midpoints. Everything is seeded,
// so that the same program writes the same bytes. Run through the build target
// elementary-hard-cases, which rewrites the file in the source tree (about a minute).
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "elementary/function_approximations.h"
#include "extended/bits.h"
#include "tools/table_writer.h"

namespace {

using elementary::Base;
using elementary::Limb;

constexpr Limb kHalf = Limb{1} << 63;
constexpr int kKept = 16;       // cases written per function
constexpr int kMeasured = 256;  // candidates measured with MPFR per function
constexpr mpfr_prec_t kExact = 1024;

struct Function {
  const char* name;
  const char* table;  // the array's name in the file
  bool logarithm;
  Base base;
  int (*mpfr)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
};

const Function kFunctions[] = {
    {"log", "kLog", true, Base::kE, mpfr_log},
    {"log2", "kLog2", true, Base::kTwo, mpfr_log2},
    {"exp", "kExp", false, Base::kE, mpfr_exp},
    {"exp2", "kExp2", false, Base::kTwo, mpfr_exp2},
};

// A normal argument: (negative ? -1 : 1) * significand * 2^(exponent - 63), leading bit set.
struct Argument {
  bool negative;
  int exponent;
  Limb significand;
};

extended::Bits bits(const Argument& x) {
  return {x.significand, static_cast<std::uint16_t>((x.negative ? extended::kSignBit : 0) |
                                                    (x.exponent + extended::kExponentBias))};
}

// An argument and the distance of its fast approximation from the nearest midpoint, in units of
// 2^-64 of the last place.
struct Candidate {
  Argument x;
  Limb distance;
};

// The fast approximation of f at x.
elementary::Approximation<elementary::kFastLimbs> fast(const Function& f, const Argument& x) {
  return f.logarithm
             ? elementary::logarithm<elementary::kFastLimbs>(x.significand, x.exponent, f.base)
             : elementary::exponential<elementary::kFastLimbs>(x.negative, x.significand,
                                                               x.exponent, f.base);
}

// True when the approximation is of a normal, finite, nonzero result: then its low limb is the
// position of the value within its last place, in units of 2^-64 of it.
bool normal(const elementary::Approximation<elementary::kFastLimbs>& a) {
  const int biased = a.exponent + extended::kExponentBias - 1;
  return a.significand.limb[1] != 0 && biased >= 1 && biased < extended::kExponentMask;
}

// The candidates of one function, of which it keeps the closest.
class Candidates {
 public:
  explicit Candidates(const Function& f) : f_(f) {}

  // Evaluates the fast approximation at x and keeps x if it is among the closest; false when x
  // has no normal result.
  bool offer(const Argument& x) {
    const auto a = fast(f_, x);
    if (!normal(a)) return false;
    const Limb low = a.significand.limb[0];
    list_.push_back({x, low < kHalf ? kHalf - low : low - kHalf});
    if (list_.size() >= 64 * kMeasured) prune();
    return true;
  }

  // The closest candidates, each once.
  std::vector<Candidate> closest() {
    prune();
    return list_;
  }

 private:
  void prune() {
    std::sort(list_.begin(), list_.end(), [](const Candidate& p, const Candidate& q) {
      if (p.distance != q.distance) return p.distance < q.distance;
      return bits(p.x).sign_exponent != bits(q.x).sign_exponent
                 ? bits(p.x).sign_exponent < bits(q.x).sign_exponent
                 : p.x.significand < q.x.significand;
    });
    list_.erase(
        std::unique(list_.begin(), list_.end(),
                    [](const Candidate& p, const Candidate& q) { return bits(p.x) == bits(q.x); }),
        list_.end());
    if (list_.size() > kMeasured) list_.resize(kMeasured);
  }

  const Function& f_;
  std::vector<Candidate> list_;
};

// The change of the fast approximation's low limb from x to the next argument of its binade, in
// units of 2^-64 of the last place: the step of the argument times the derivative, over the last
// place 2^(E-64) of the result in [2^(E-1), 2^E).
double slope(const Function& f, const Argument& x,
             const elementary::Approximation<elementary::kFastLimbs>& a) {
  const double per_base = f.base == Base::kTwo ? std::log(2.0) : 1.0;
  if (f.logarithm) {
    // step / x = 1 / significand; the magnitude grows with x above 1 and shrinks below.
    const double change =
        std::ldexp(1.0 / per_base / static_cast<double>(x.significand), 128 - a.exponent);
    return a.negative ? -change : change;
  }
  // step * f(x) / 2^(E-128) = 2^(exponent + 1) * (top limb of the significand) * per_base; the
  // result grows with |x| for x > 0 and shrinks for x < 0.
  const double change =
      std::ldexp(static_cast<double>(a.significand.limb[1]) * per_base, x.exponent + 1);
  return x.negative ? -change : change;
}

// Walks the binade of start from one crossing of a midpoint to the next, crossings times, and
// offers the arguments on either side of each; stops where consecutive results lie a quarter of
// a last place or more apart, or at the end of the binade.
void walk(Candidates& list, const Function& f, Argument start, int crossings) {
  Argument x = start;
  for (int c = 0; c < crossings; ++c) {
    auto a = fast(f, x);
    if (!normal(a)) return;
    double b = slope(f, x, a);
    if (!(std::fabs(b) < 0x1p62)) return;
    const Limb low = a.significand.limb[0];
    const Limb ahead = b > 0 ? kHalf - low : low - kHalf;  // modulo 2^64: to the next midpoint
    const double steps = static_cast<double>(ahead) / std::fabs(b);
    if (!(steps < static_cast<double>(~x.significand))) return;
    x.significand += static_cast<Limb>(steps);
    // Newton's steps on the signed distance from the midpoint, for the curvature.
    for (int k = 0; k < 8; ++k) {
      a = fast(f, x);
      if (!normal(a)) return;
      b = slope(f, x, a);
      const double correction =
          -static_cast<double>(static_cast<std::int64_t>(a.significand.limb[0] - kHalf)) / b;
      if (std::fabs(correction) < 1) break;
      const double room =
          correction > 0 ? static_cast<double>(~x.significand) : x.significand - kHalf;
      if (!(std::fabs(correction) < room)) return;
      x.significand +=
          correction > 0 ? static_cast<Limb>(correction) : Limb{0} - static_cast<Limb>(-correction);
    }
    for (int d = -1; d <= 1; ++d) {
      Argument y = x;
      y.significand += static_cast<Limb>(d);
      if (y.significand >= kHalf) list.offer(y);
    }
    if (x.significand >= ~Limb{0} - 2) return;
    x.significand += 2;
  }
}

// Offers the three first and last arguments of the binade.
void binade_ends(Candidates& list, bool negative, int exponent) {
  for (Limb d = 0; d < 3; ++d) {
    list.offer({negative, exponent, kHalf + d});
    list.offer({negative, exponent, ~Limb{0} - d});
  }
}

// The search for one function: the candidates ranked by the fast approximation.
std::vector<Candidate> search(const Function& f) {
  Candidates list(f);
  std::mt19937_64 random(0x4a7dca5e + (&f - kFunctions));
  const auto random_significand = [&] { return random() | kHalf; };
  if (f.logarithm) {
    // Next to 1: 1 + j 2^-63 and 1 - j 2^-64.
    for (Limb j = 1; j <= Limb{1} << 23; ++j) {
      list.offer({false, 0, kHalf + j});
      list.offer({false, -1, Limb{0} - j});
    }
    // Random arguments over the normal range and over [2^-8, 2^8).
    for (long k = 0; k < 30'000'000; ++k) {
      const int exponent = static_cast<int>(random() % 32765) - 16382;
      list.offer({false, exponent, random_significand()});
      list.offer({false, static_cast<int>(random() % 16) - 8, random_significand()});
    }
    // Walks where |log x| >= 64 (|exponent| >= 93): 400 binades, 8 starts in each.
    for (int k = 0; k < 400; ++k) {
      const int magnitude = 93 + static_cast<int>(random() % (16383 - 93));
      const int exponent = k % 2 == 0 ? magnitude : -magnitude;
      binade_ends(list, false, exponent);
      for (int s = 0; s < 8; ++s) walk(list, f, {false, exponent, random_significand()}, 2000);
    }
  } else {
    // Walks for |x| < 2^-8: the whole binade up to 2^-41 (at most 2^22 crossings), else 64
    // starts in it.
    for (int exponent = -65; exponent <= -9; ++exponent) {
      for (const bool negative : {false, true}) {
        binade_ends(list, negative, exponent);
        if (exponent <= -42) {
          walk(list, f, {negative, exponent, kHalf}, 1 << 23);
        } else {
          for (int s = 0; s < 64; ++s) {
            walk(list, f, {negative, exponent, random_significand()}, 4096);
          }
        }
      }
    }
    // Random arguments from 2^-8 to the ends of the range of normal results.
    for (long k = 0; k < 60'000'000; ++k) {
      const int exponent = static_cast<int>(random() % 22) - 8;
      list.offer({(random() & 1) != 0, exponent, random_significand()});
    }
  }
  return list.closest();
}

// A measured case: the argument, the correctly rounded result and the exact result minus the
// midpoint nearest it, in last places.
struct Case {
  extended::Bits argument, result;
  double above_midpoint;
};

// The case of x from MPFR: the result rounded to 64 bits, and f(x) at kExact bits for the
// distance.
Case measure(const Function& f, const Argument& x) {
  mpfr_t argument, exact, rounded;
  mpfr_inits2(kExact, argument, exact, nullptr);
  mpfr_init2(rounded, 64);
  mpz_t z;
  mpz_init(z);
  mpz_import(z, 1, -1, sizeof x.significand, 0, 0, &x.significand);
  mpfr_set_z_2exp(argument, z, x.exponent - 63, MPFR_RNDN);
  if (x.negative) mpfr_neg(argument, argument, MPFR_RNDN);
  f.mpfr(exact, argument, MPFR_RNDN);
  f.mpfr(rounded, argument, MPFR_RNDN);
  // exact in [2^(e-1), 2^e): last place 2^(e-64).
  const long e = mpfr_get_exp(exact);
  const bool negative = mpfr_signbit(exact) != 0;
  mpfr_abs(exact, exact, MPFR_RNDN);
  mpfr_mul_2si(exact, exact, 64 - e, MPFR_RNDN);
  mpfr_frac(exact, exact, MPFR_RNDN);
  mpfr_sub_d(exact, exact, 0.5, MPFR_RNDN);
  if (mpfr_zero_p(exact) || mpfr_get_exp(exact) < -(kExact - 100)) {
    std::fprintf(stderr, "%s: a result within 2^-%ld of a midpoint: more bits needed\n", f.name,
                 kExact - 100);
    std::exit(EXIT_FAILURE);
  }
  const double above = mpfr_get_d(exact, MPFR_RNDN);
  mpfr_abs(rounded, rounded, MPFR_RNDN);
  const long r = mpfr_get_exp(rounded);  // the binade of the rounded result, perhaps e + 1
  mpfr_mul_2si(rounded, rounded, 64 - r, MPFR_RNDN);
  mpfr_get_z(z, rounded, MPFR_RNDN);  // exact: 64 bits
  Limb significand = 0;
  mpz_export(&significand, nullptr, -1, sizeof significand, 0, 0, z);
  mpz_clear(z);
  mpfr_clears(argument, exact, rounded, nullptr);
  const extended::Bits result = {significand,
                                 static_cast<std::uint16_t>((negative ? extended::kSignBit : 0) |
                                                            (r - 1 + extended::kExponentBias))};
  return {bits(x), result, above};
}

// A sign and exponent as 0x and 4 hexadecimal digits.
std::string short_hex(std::uint16_t sign_exponent) {
  return "0x" + table_writer::hex_bits(sign_exponent).substr(14);
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = table_writer::output_path(argc, argv);
  if (path == nullptr) return 2;
  constexpr int kCount = sizeof kFunctions / sizeof kFunctions[0];
  std::vector<Case> found[kCount];
  for (int i = 0; i < kCount; ++i) {
    for (const Candidate& c : search(kFunctions[i]))
      found[i].push_back(measure(kFunctions[i], c.x));
  }

  table_writer::TableFile out(path, "elementary/tools/search_hard_cases.cpp",
                              "elementary-hard-cases", "#pragma once\n\n#include <cstdint>",
                              "elementary::hard_cases");
  if (!out.is_open()) return 1;
  out.print(
      "// An argument whose exact result lies close to a midpoint between two extended values:\n"
      "// its bits and those of the correctly rounded result (sign and exponent, significand),\n"
      "// and the exact result minus the midpoint nearest it, in units of the last place.\n"
      "struct Case {\n"
      "  std::uint16_t argument_sign_exponent;\n"
      "  std::uint64_t argument_significand;\n"
      "  std::uint16_t result_sign_exponent;\n"
      "  std::uint64_t result_significand;\n"
      "  double above_midpoint;\n"
      "};\n");
  for (int i = 0; i < kCount; ++i) {
    std::vector<Case>& cases = found[i];
    std::sort(cases.begin(), cases.end(), [](const Case& p, const Case& q) {
      return std::fabs(p.above_midpoint) < std::fabs(q.above_midpoint);
    });
    cases.resize(std::min<std::size_t>(cases.size(), kKept));
    out.print("\n// %s(x), the closest first.\ninline constexpr Case %s[] = {\n",
              kFunctions[i].name, kFunctions[i].table);
    for (const Case& c : cases) {
      char comment[32];
      std::snprintf(comment, sizeof comment, "2^%.2f", std::log2(std::fabs(c.above_midpoint)));
      out.row(
          table_writer::braces(
              {short_hex(c.argument.sign_exponent), table_writer::hex_bits(c.argument.significand),
               short_hex(c.result.sign_exponent), table_writer::hex_bits(c.result.significand),
               table_writer::hex(c.above_midpoint)}),
          comment);
    }
    out.print("};\n");
  }
  return out.finish() ? EXIT_SUCCESS : EXIT_FAILURE;
}
