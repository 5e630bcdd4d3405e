// Logarithms and exponentials of the extended format, correctly rounded: each result is the
// extended value nearest the exact one, ties to even, on every platform.
//
// Special arguments: log and log2 of +0 or -0 give -infinity and raise division by zero, of a
// negative number or NaN give NaN (a negative number raises invalid operation), of +infinity give
// +infinity; exp and exp2 of +infinity give +infinity, of -infinity +0, of NaN NaN. A result
// beyond the largest finite value is +infinity and raises overflow; a result below the smallest
// normal value is the nearest subnormal or zero, with no condition. Conditions are raised through
// extended/conditions.h.
#pragma once

#include "extended/bits.h"

namespace elementary {

extended::Bits log(extended::Bits x);   // natural logarithm
extended::Bits log2(extended::Bits x);  // base-2 logarithm
extended::Bits exp(extended::Bits x);   // e^x
extended::Bits exp2(extended::Bits x);  // 2^x

}  // namespace elementary
