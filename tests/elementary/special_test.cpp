// The special arguments of the logarithms and exponentials, the exact results and the
// conditions they raise (results and conditions worked out by hand from the definitions).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "elementary/elementary.h"
#include "extended/conditions.h"

namespace {

using extended::Bits;
using extended::kDivideByZero;
using extended::kInvalid;
using extended::kOverflow;

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr Bits kNaN = {1, 0x7fff};  // stands for any NaN in an expected result

struct Case {
  const char* function;
  Bits argument;
  Bits expected;
  unsigned conditions;
};

Bits (*const kFunctions[])(Bits) = {elementary::log, elementary::log2, elementary::exp,
                                    elementary::exp2};

Bits evaluate(const std::string& name, Bits x) {
  if (name == "log") return elementary::log(x);
  if (name == "log2") return elementary::log2(x);
  if (name == "exp") return elementary::exp(x);
  return elementary::exp2(x);
}

std::string hex(Bits x) {
  char text[40];
  std::snprintf(text, sizeof text, "%04x:%016llx", x.sign_exponent,
                static_cast<unsigned long long>(x.significand));
  return text;
}

bool is_nan(Bits x) {
  return (x.sign_exponent & 0x7fff) == 0x7fff && (x.significand << 1) != 0;
}

const Case kCases[] = {
    // log: zeros, negative numbers, infinities, NaN, 1, unsupported encodings
    {"log", {0, 0}, {kTop, 0xffff}, kDivideByZero},
    {"log", {0, 0x8000}, {kTop, 0xffff}, kDivideByZero},
    {"log", {kTop, 0xbfff}, kNaN, kInvalid},  // -1
    {"log", {1, 0x8000}, kNaN, kInvalid},     // minus the smallest subnormal
    {"log", {kTop, 0xffff}, kNaN, kInvalid},  // -infinity
    {"log", {kTop, 0x7fff}, {kTop, 0x7fff}, 0},
    {"log", {0xc000000000000001, 0x7fff}, {0xc000000000000001, 0x7fff}, 0},  // quiet NaN kept
    {"log", {0x8000000000000001, 0x7fff}, {0xc000000000000001, 0x7fff}, 0},  // made quiet
    {"log", {kTop, 0x3fff}, {0, 0}, 0},                                      // log(1) = +0
    {"log", {0x4000000000000000, 0x3fff}, kNaN, kInvalid},                   // unnormal
    // log2 of powers of two: integers exactly
    {"log2", {0, 0}, {kTop, 0xffff}, kDivideByZero},
    {"log2", {kTop, 0xbfff}, kNaN, kInvalid},
    {"log2", {kTop, 0x3fff}, {0, 0}, 0},
    {"log2", {kTop, 0x4002}, {0xc000000000000000, 0x4000}, 0},  // log2(8) = 3
    {"log2", {kTop, 0x3ffe}, {kTop, 0xbfff}, 0},                // log2(1/2) = -1
    {"log2", {1, 0}, {0x807a000000000000, 0xc00d}, 0},          // smallest subnormal: -16445
    {"log2", {kTop, 0x7ffe}, {0xfffc000000000000, 0x400c}, 0},  // 2^16383: 16383
    // exp: zeros, infinities, NaN, tiny arguments, overflow and underflow
    {"exp", {0, 0}, {kTop, 0x3fff}, 0},
    {"exp", {0, 0x8000}, {kTop, 0x3fff}, 0},
    {"exp", {kTop, 0x7fff}, {kTop, 0x7fff}, 0},
    {"exp", {kTop, 0xffff}, {0, 0}, 0},
    {"exp", {0xc000000000000000, 0xffff}, kNaN, 0},
    {"exp", {kTop, 0x3fff - 70}, {kTop, 0x3fff}, 0},                   // e^(2^-70) rounds to 1
    {"exp", {kTop, 0xbfff - 70}, {kTop, 0x3fff}, 0},                   // e^(-2^-70) too
    {"exp", {0xbb80000000000000, 0x400c}, {kTop, 0x7fff}, kOverflow},  // e^12000
    {"exp", {0xbb80000000000000, 0xc00c}, {0, 0}, 0},                  // e^-12000
    {"exp", {kTop, 0x4013}, {kTop, 0x7fff}, kOverflow},                // e^(2^20)
    {"exp", {kTop, 0xc013}, {0, 0}, 0},                                // e^(-2^20)
    // exp2: exact powers, the last normal and subnormal ones, overflow
    {"exp2", {0, 0}, {kTop, 0x3fff}, 0},
    {"exp2", {kTop, 0xbfff}, {kTop, 0x3ffe}, 0},                // 2^-1
    {"exp2", {0xa000000000000000, 0x4002}, {kTop, 0x4009}, 0},  // 2^10
    {"exp2", {0xfffc000000000000, 0x400c}, {kTop, 0x7ffe}, 0},  // 2^16383
    {"exp2", {kTop, 0x400d}, {kTop, 0x7fff}, kOverflow},        // 2^16384
    {"exp2", {0xfff8000000000000, 0xc00c}, {kTop, 0x0001}, 0},  // 2^-16382
    {"exp2", {0xfffc000000000000, 0xc00c}, {kTop >> 1, 0}, 0},  // 2^-16383
    {"exp2", {0x807a000000000000, 0xc00d}, {1, 0}, 0},          // 2^-16445
    {"exp2", {0x807c000000000000, 0xc00d}, {0, 0}, 0},          // 2^-16446: a tie, to even 0
    {"exp2", {0x807e000000000000, 0xc00d}, {0, 0}, 0},          // 2^-16447
    {"exp2", {kTop, 0xffff}, {0, 0}, 0},
};

TEST(ElementarySpecial, ResultsAndConditions) {
  for (const Case& c : kCases) {
    extended::take();
    const Bits got = evaluate(c.function, c.argument);
    const unsigned conditions = extended::take();
    if (c.expected == kNaN) {
      EXPECT_TRUE(is_nan(got)) << c.function << "(" << hex(c.argument) << ") = " << hex(got);
    } else {
      EXPECT_EQ(hex(got), hex(c.expected)) << c.function << "(" << hex(c.argument) << ")";
    }
    EXPECT_EQ(conditions, c.conditions) << c.function << "(" << hex(c.argument) << ")";
  }
}

// Conditions are sticky: a function adds to those pending and never clears them.
TEST(ElementarySpecial, ConditionsAccumulate) {
  extended::take();
  extended::raise(kInvalid);
  for (Bits (*f)(Bits) : kFunctions) f({kTop, 0x3fff});
  elementary::log({0, 0});
  EXPECT_EQ(extended::take(), kInvalid | kDivideByZero);
}

}  // namespace
