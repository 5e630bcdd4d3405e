// The constants of the exponential and the logarithm, generated with MPFR by
// tools/generate_exp_log_tables.cpp into exp_log_tables.cpp (build target
// binary64-exp-log-tables).
#pragma once

#include <cstdint>

namespace binary64 {

// e^x = 2^(k/N) e^r with k the nearest integer to x N / log(2) and |r| <= log(2) / 2N.
constexpr int kExpTableBits = 8;
constexpr int kExpTableSize = 1 << kExpTableBits;  // N

// 2^(i/N) as the bits of its nearest double minus i << (52 - kExpTableBits), so that adding
// k << (52 - kExpTableBits) for k = i mod N gives the bits of 2^(k/N); and the relative error
// of that double, 2^(i/N) / double - 1.
struct ExpEntry {
  std::uint64_t bits;
  double tail;
};
extern const ExpEntry kExpTable[kExpTableSize];

extern const double kExpInvLn2N;    // N / log(2)
extern const double kExpNegLn2HiN;  // -log(2) / N to 34 bits, so that k times it is exact
extern const double kExpNegLn2LoN;  // the rest of -log(2) / N
constexpr int kExpPolyDegree = 5;
// e^r - 1 - r ~ r^2 (c0 + c1 r + c2 r^2 + c3 r^3)
extern const double kExpPoly[kExpPolyDegree - 1];

// log(x) = k log(2) + log(z), x = 2^k z with z in [kLogOffset, 2 kLogOffset), where z lies in
// one of 2^kLogTableBits intervals i (the bits of z minus kLogOffset, shifted down) and
// log(z) = -log(invc) + log1p(z invc - 1).
constexpr int kLogTableBits = 8;
constexpr int kLogTableSize = 1 << kLogTableBits;
// The bits of 0.70378: 1 lies at two thirds of interval 151, which it shares with numbers below
// 1 of half the spacing, so that |z - 1| stays below 2^-8 / 3 there with invc = 1.
constexpr std::uint64_t kLogOffset = 0x3fe6855500000000;

// invc: a multiple of 2^-12 near 1 / the interval's middle, exactly 1 on the interval of 1, so
// that z invc - 1 is exact after splitting z; -log(invc) = logc_hi + logc_lo, logc_hi a
// multiple of 2^-42 so that k log2_hi + logc_hi is exact.
struct LogEntry {
  double invc;
  double logc_hi;
  double logc_lo;
};
extern const LogEntry kLogTable[kLogTableSize];

extern const double kLn2Hi;  // log(2) to a multiple of 2^-42
extern const double kLn2Lo;  // the rest of log(2)
constexpr int kLogPolyDegree = 8;
// log1p(r) - r + r^2/2 ~ r^3 (b0 + b1 r + ... + b5 r^5)
extern const double kLogPoly[kLogPolyDegree - 2];

}  // namespace binary64
