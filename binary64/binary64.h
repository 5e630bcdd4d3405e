// Elementary functions of IEEE-754 double precision computed with double operations only, each
// in one fixed order, so that every platform with IEEE-754 binary64 arithmetic (round to
// nearest, no fused multiply-add, no wider intermediates) returns the same bits for the same
// argument. The C library's functions are fast and accurate but differ in their last bits from
// one platform to the next.
//
// Special arguments follow the C library: NaN gives NaN; exp of +infinity +infinity, of
// -infinity +0; log of +0 or -0 -infinity, of a negative number NaN, of +infinity +infinity;
// atan of +-infinity +-pi/2. A result beyond the largest finite value is +infinity; one below
// the normal range is rounded once to the subnormal spacing, with the function's error.
#pragma once

namespace binary64 {

double exp(double x);            // e^x, error below 0.51 ulp (worst measured 0.504)
double expm1(double x);          // e^x - 1, accurate near 0; below 0.53 ulp (measured 0.524)
double log(double x);            // natural logarithm, below 0.5001 ulp (measured 0.5000)
double pow(double x, double y);  // x^y for x > 0 (and x = 0 with y > 0), below 0.52 ulp
                                 // (worst measured 0.504); NaN for x < 0
double atan(double x);           // arctangent, in radians, in [-pi/2, pi/2]; below 0.52 ulp

}  // namespace binary64
