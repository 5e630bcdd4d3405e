// The portable 64x64->128-bit product against the compiler's 128-bit integers, on edge and
// random limbs.
#include <gtest/gtest.h>

#include <random>

#ifndef ELEMENTARY_PORTABLE_PRODUCT
#error "built to check the portable product"
#endif

#include "elementary/fixed.h"

namespace {

#if defined(__SIZEOF_INT128__)
TEST(PortableProduct, MatchesInt128) {
  using elementary::Limb;
  const Limb edges[] = {0,
                        1,
                        2,
                        0xffffffffu,
                        0x100000000u,
                        0x7fffffffffffffffu,
                        0x8000000000000000u,
                        0xfffffffeffffffffu,
                        ~Limb{0}};
  std::mt19937_64 random(128);
  auto check = [](Limb a, Limb b) {
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    const elementary::Product q = elementary::multiply(a, b);
    ASSERT_EQ(q.high, static_cast<Limb>(p >> 64)) << a << " * " << b;
    ASSERT_EQ(q.low, static_cast<Limb>(p)) << a << " * " << b;
  };
  for (Limb a : edges) {
    for (Limb b : edges) check(a, b);
  }
  for (int k = 0; k < 1000000; ++k) check(random(), random() >> (k % 64));
}
#endif

}  // namespace
