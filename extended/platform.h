// Whether this compiler's long double is the x87 80-bit format, so that HardwareExtended can be
// built: x86-64 or i386 with GCC or Clang and a 64-bit long double significand (not with
// -mlong-double-64 or -mlong-double-128).
#pragma once

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__)) && \
    defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64 && __LDBL_MAX_EXP__ == 16384
#define D2O_X87_LONG_DOUBLE 1
#else
#define D2O_X87_LONG_DOUBLE 0
#endif
