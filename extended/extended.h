// extended::Extended: the one type of the extended format (64-bit significand with an explicit
// integer bit, 15-bit exponent, subnormals and signed zeros, round to nearest with ties to even)
// that all "extended precision" arithmetic of the property library is written in. It has + - * /,
// sqrt, abs, comparisons, and explicit conversions from and to float, double, signed integers and
// extended::Bits, each rounding once. Division by zero, overflow (also of a narrowing to float or
// double) and invalid operations are raised through extended/conditions.h by the operation that
// meets them.
//
// The implementation is chosen when the project is configured: HardwareExtended (the x87 long
// double) where long double is exactly the x87 format, SoftwareExtended (64-bit integers)
// everywhere else and whenever D2O_SOFTWARE_EXTENDED is set. Both give the same bits.
#pragma once

#include "extended/platform.h"
#include "extended/software.h"

#if D2O_EXTENDED_HARDWARE
#include "extended/hardware.h"
#endif

namespace extended {

#if D2O_EXTENDED_HARDWARE
using Extended = HardwareExtended;
#else
using Extended = SoftwareExtended;
#endif

}  // namespace extended
