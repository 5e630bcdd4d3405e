// The constants of the logarithms and exponentials, as fractions of kTableLimbs 64-bit limbs
// (least significant first; value = limbs / 2^256, the nearest such value to the exact one).
// The fast approximations read the leading limbs of each entry, the precise ones all of them.
#pragma once

#include "elementary/fixed.h"

namespace elementary {

constexpr int kTableLimbs = 4;
constexpr int kExpTerms = 13;  // highest power in the series of e^u - 1
constexpr int kLogTerms = 16;  // highest power in the series of log(1 + t)

extern const Limb kLn2[kTableLimbs];                             // log(2)
extern const Limb kLog2eMinusOne[kTableLimbs];                   // log2(e) - 1
extern const Limb kHalfLog2e[kTableLimbs + 1];                   // log2(e) / 2, to 320 bits
extern const Limb kExpCoefficients[kExpTerms + 1][kTableLimbs];  // 1/k! (0 for k < 2)
extern const Limb kLogCoefficients[kLogTerms + 1][kTableLimbs];  // 1/k (0 for k < 2)

extern const Limb kExp2Coarse[256][kTableLimbs];  // 2^(i/256) / 2
extern const Limb kExp2Fine[256][kTableLimbs];    // 2^(i/65536) / 2

// A step of the logarithm's argument reduction: m * reciprocal / 2^scale is near 1, and
// minus_log = -log(reciprocal / 2^scale), a signed fraction in two's complement.
struct LogStep {
  Limb reciprocal;
  Limb minus_log[kTableLimbs];
};

// First step, for the significand m in [1 + i/256, 1 + (i+1)/256): reciprocal near 2^11 / m
// (scale 11 for i < kLogShiftedIndex; from there on the scale is 10 and the exponent counts one
// more, so that x just below 1 loses nothing to cancellation).
constexpr int kLogShiftedIndex = 106;
extern const LogStep kLogCoarse[256];

// Second step, for 1 + t1 near 1 + j/65536 (j from -kLogFineHalf to kLogFineHalf, stored at
// j + kLogFineHalf): reciprocal near 2^24 / (1 + j/65536), scale 24.
constexpr int kLogFineHalf = 256;
extern const LogStep kLogFine[2 * kLogFineHalf + 1];

}  // namespace elementary
