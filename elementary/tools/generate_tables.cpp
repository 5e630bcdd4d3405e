// Writes elementary/log_exp_tables.cpp: the constants of the logarithms and exponentials, each the
// nearest multiple of 2^-64k (k limbs) to the exact value, computed with MPFR at 512 bits.
// Negative table values are written in two's complement, by tools/table_writer.h. Run through
// the build target elementary-tables, which rewrites the file in the source tree.
#include <mpfr.h>

#include <cstdlib>
#include <string>

#include "elementary/log_exp_tables.h"
#include "tools/table_writer.h"

using namespace elementary;
using table_writer::limbs;

namespace {

constexpr mpfr_prec_t kPrecision = 512;
constexpr int kLimbs = 4;  // limbs of the table entries

// The coarse reciprocal of the logarithm's first step for m in [1 + i/256, 1 + (i+1)/256):
// 2^11 / m at the middle of the interval, rounded to an integer; exactly 2048 and 1024 in the
// first and last interval, where x is near 1.
long coarse_reciprocal(int i) {
  if (i == 0) return 2048;
  if (i == 255) return 1024;
  const long d = 512 + 2 * i + 1;  // the middle of the interval is d / 512
  return ((long{1} << 21) + d) / (2 * d);
}

// The fine reciprocal of the second step for 1 + j/65536: 2^24 / (1 + j/65536) rounded.
long fine_reciprocal(int j) {
  const long d = 65536 + j;
  return ((long{1} << 41) + d) / (2 * d);
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = table_writer::output_path(argc, argv);
  if (path == nullptr) return 2;
  table_writer::TableFile out(path, "elementary/tools/generate_tables.cpp", "elementary-tables",
                              "#include \"elementary/log_exp_tables.h\"", "elementary");
  if (!out.is_open()) return 1;
  mpfr_t v, w;
  mpfr_inits2(kPrecision, v, w, nullptr);

  mpfr_const_log2(v, MPFR_RNDN);
  out.print("const Limb kLn2[kTableLimbs] = %s;\n", limbs(v, kLimbs).c_str());
  mpfr_ui_div(v, 1, v, MPFR_RNDN);  // log2(e)
  mpfr_sub_ui(w, v, 1, MPFR_RNDN);
  out.print("const Limb kLog2eMinusOne[kTableLimbs] = %s;\n", limbs(w, kLimbs).c_str());
  mpfr_div_2ui(w, v, 1, MPFR_RNDN);
  out.print("const Limb kHalfLog2e[kTableLimbs + 1] = %s;\n\n", limbs(w, kLimbs + 1).c_str());

  out.print("const Limb kExpCoefficients[kExpTerms + 1][kTableLimbs] = {\n");
  mpfr_set_ui(v, 1, MPFR_RNDN);
  for (int k = 0; k <= kExpTerms; ++k) {
    if (k >= 2) mpfr_div_ui(v, v, k, MPFR_RNDN);
    mpfr_set_ui(w, 0, MPFR_RNDN);
    out.row(limbs(k >= 2 ? v : w, kLimbs), "1/" + std::to_string(k) + "!");
  }
  out.print("};\n\nconst Limb kLogCoefficients[kLogTerms + 1][kTableLimbs] = {\n");
  for (int k = 0; k <= kLogTerms; ++k) {
    mpfr_set_ui(v, k >= 2 ? 1 : 0, MPFR_RNDN);
    if (k >= 2) mpfr_div_ui(v, v, k, MPFR_RNDN);
    out.row(limbs(v, kLimbs), "1/" + std::to_string(k));
  }

  out.print("};\n\nconst Limb kExp2Coarse[256][kTableLimbs] = {\n");
  for (int i = 0; i < 256; ++i) {
    mpfr_set_si_2exp(v, i - 256 * 1, -8, MPFR_RNDN);  // i/256 - 1
    mpfr_exp2(v, v, MPFR_RNDN);
    out.row(limbs(v, kLimbs));
  }
  out.print("};\n\nconst Limb kExp2Fine[256][kTableLimbs] = {\n");
  for (int i = 0; i < 256; ++i) {
    mpfr_set_si_2exp(v, i - 65536, -16, MPFR_RNDN);  // i/65536 - 1
    mpfr_exp2(v, v, MPFR_RNDN);
    out.row(limbs(v, kLimbs));
  }

  out.print("};\n\nconst LogStep kLogCoarse[256] = {\n");
  for (int i = 0; i < 256; ++i) {
    const long r = coarse_reciprocal(i);
    mpfr_set_si_2exp(v, r, i < kLogShiftedIndex ? -11 : -10, MPFR_RNDN);
    mpfr_log(v, v, MPFR_RNDN);
    mpfr_neg(v, v, MPFR_RNDN);
    out.row(table_writer::braces({std::to_string(r), limbs(v, kLimbs)}));
  }
  out.print("};\n\nconst LogStep kLogFine[2 * kLogFineHalf + 1] = {\n");
  for (int j = -kLogFineHalf; j <= kLogFineHalf; ++j) {
    const long r = fine_reciprocal(j);
    mpfr_set_si_2exp(v, r, -24, MPFR_RNDN);
    mpfr_log(v, v, MPFR_RNDN);
    mpfr_neg(v, v, MPFR_RNDN);
    out.row(table_writer::braces({std::to_string(r), limbs(v, kLimbs)}));
  }
  out.print("};\n");
  mpfr_clears(v, w, nullptr);
  return out.finish() ? EXIT_SUCCESS : EXIT_FAILURE;
}
