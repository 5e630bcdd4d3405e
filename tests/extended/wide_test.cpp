// The portable 64x64->128 product and 128/64 quotient, and the quotient the arithmetic uses,
// against the compiler's 128-bit integers.
#include "extended/wide.h"

#include <gtest/gtest.h>

#include <random>

namespace extended::software {
namespace {

#ifdef __SIZEOF_INT128__
using u128 = unsigned __int128;

TEST(Wide, HalvesAgreeWithTheCompilersProductAndQuotient) {
  std::mt19937_64 random(13);
  const std::uint64_t edges[] = {0,
                                 1,
                                 0xffffffffu,
                                 0x100000000u,
                                 0x8000000000000000u,
                                 0x8000000000000001u,
                                 0xffffffff00000000u,
                                 0xffffffffffffffffu};
  int checked = 0;
  for (int i = 0; i < 2000000; ++i) {
    const std::uint64_t a = i < 64 ? edges[i % 8] : random();
    const std::uint64_t b = i < 64 ? edges[i / 8] : random();
    const Wide p = multiply_by_halves(a, b);
    const u128 expected = static_cast<u128>(a) * b;
    ASSERT_EQ(p.high, static_cast<std::uint64_t>(expected >> 64)) << a << " * " << b;
    ASSERT_EQ(p.low, static_cast<std::uint64_t>(expected)) << a << " * " << b;
    // A divisor with its top bit set and a high word below it.
    const std::uint64_t d = b | 0x8000000000000000u;
    const Wide n{a % d, random()};
    const Quotient q = divide_by_halves(n, d);
    const u128 numerator = (static_cast<u128>(n.high) << 64) | n.low;
    ASSERT_EQ(q.quotient, static_cast<std::uint64_t>(numerator / d)) << n.high << ":" << n.low;
    ASSERT_EQ(q.remainder, static_cast<std::uint64_t>(numerator % d)) << n.high << ":" << n.low;
    const Quotient fast = divide(n, d);  // the processor's division where it has one
    ASSERT_EQ(fast.quotient, q.quotient) << n.high << ":" << n.low;
    ASSERT_EQ(fast.remainder, q.remainder) << n.high << ":" << n.low;
    ++checked;
  }
  EXPECT_EQ(checked, 2000000);
}
#endif

TEST(Wide, ShiftRightJamKeepsALostBit) {
  struct Case {
    Wide in;
    int n;
    Wide out;
  };
  const Case cases[] = {
      {{0, 1}, 1, {0, 1}},                      // the lost bit is jammed
      {{0, 2}, 1, {0, 1}},                      // exact
      {{1, 0}, 64, {0, 1}},                     // the high word moves down
      {{1, 1}, 64, {0, 1}},                     // ... with a lost bit
      {{3, 0}, 65, {0, 1}},                     // 1 kept, 1 lost
      {{0x8000000000000000u, 0}, 127, {0, 1}},  // exactly the top bit kept
      {{0x8000000000000000u, 0}, 128, {0, 1}},  // everything lost: only the jammed bit
      {{0, 0}, 200, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shift_right_jam(c.in, c.n), c.out) << c.in.high << ":" << c.in.low << " >> " << c.n;
  }
}

}  // namespace
}  // namespace extended::software
