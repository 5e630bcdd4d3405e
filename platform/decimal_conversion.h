// Decimal text to the nearest float or double, ties to even, the same on every platform:
// fast_float where the build found it, the C++ library's floating-point std::from_chars
// otherwise. Returns the stop and the error as std::from_chars does.
#pragma once

#if D2O_HAVE_FAST_FLOAT
#include "fast_float/fast_float.h"
#else
#include <charconv>
#endif

namespace platform {

template <class Float>
auto decimal_from_chars(const char* first, const char* last, Float& value) {
#if D2O_HAVE_FAST_FLOAT
  return fast_float::from_chars(first, last, value);
#else
  return std::from_chars(first, last, value);
#endif
}

}  // namespace platform
