// Correctly rounded references from MPFR for the extended format, and the exact error of an
// approximation.
#pragma once

#include <mpfr.h>

#include <cstdint>

#include "elementary/approximation.h"
#include "extended/bits.h"

namespace elementary_test {

// The MPFR functions the four functions are checked against.
using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// Sets v (of at least 64 bits) to the finite value x exactly.
void set_mpfr(mpfr_ptr v, extended::Bits x);

// The extended value nearest function(x), ties to even, with subnormal results rounded once to
// their precision and results beyond the range infinite; NaN as MPFR gives it.
extended::Bits reference(MpfrFunction function, extended::Bits x);

// |approximation - function(x)| in units of the last place of the correctly rounded result
// (2^-63 of its binade, or 2^-16445 below the normal range), from MPFR at 64 N + 192 bits.
template <int N>
double error_in_ulps(MpfrFunction function, extended::Bits x,
                     const elementary::Approximation<N>& a);

// The distance of function(x) from the nearest midpoint between extended values, in units of
// the last place (0.5 for a result that is itself an extended value).
double distance_to_midpoint(MpfrFunction function, extended::Bits x);

}  // namespace elementary_test
