// The four functions under test, each with its MPFR reference and its fast and precise
// approximations, and arguments built from doubles with all 64 significand bits random.
#pragma once

#include <cstdint>
#include <random>

#include "elementary/function_approximations.h"
#include "tests/elementary/reference.h"

namespace elementary_test {

struct Function {
  const char* name;
  extended::Bits (*evaluate)(extended::Bits);
  MpfrFunction reference;
  bool logarithm;  // log or log2: positive arguments; else exp or exp2
  elementary::Base base;
};

extern const Function kLog, kLog2, kExp, kExp2;

// The finite nonzero argument x as the approximations take it, or false when the function
// handles x without one (zero, infinity, NaN, negative for a logarithm, |x| < 2^-65 or
// |x| >= 2^15 for an exponential).
bool approximated(const Function& f, extended::Bits x, bool& negative,
                  elementary::Limb& significand, int& exponent);

elementary::Approximation<elementary::kFastLimbs> fast(const Function& f, extended::Bits x);
elementary::Approximation<elementary::kPreciseLimbs> precise(const Function& f, extended::Bits x);

// The extended value of the double d, its 11 low significand bits then replaced by random ones
// (d normal and nonzero).
extended::Bits with_random_low_bits(double d, std::mt19937_64& random);

// A random finite extended value, every exponent alike (the sign random when signed).
extended::Bits random_finite(std::mt19937_64& random, bool signed_values);

// The neighbour of the finite x towards +infinity.
extended::Bits next_up(extended::Bits x);

extended::Bits from_double(double d);

}  // namespace elementary_test
