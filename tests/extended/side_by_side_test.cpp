// The software extended arithmetic against the x87 hardware, bit for bit and condition for
// condition, on millions of operand pairs: random bit patterns, random numbers of nearby
// exponents (where the roundings and ties are), and the edges (zeros, subnormals, the largest
// values, infinities, NaNs, integers and the limits of float and double).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "extended/bit_cast.h"
#include "extended/conditions.h"
#include "extended/platform.h"
#include "extended/software.h"
#if D2O_X87_LONG_DOUBLE
#include "extended/hardware.h"
#endif

#ifndef D2O_OPERAND_PAIRS
#define D2O_OPERAND_PAIRS 3000000
#endif

namespace extended {
namespace {

#if D2O_X87_LONG_DOUBLE

using Soft = SoftwareExtended;
using Hard = HardwareExtended;

// The edges: values whose rounding or class is special.
const Bits kEdges[] = {
    {0, 0},                                        // +0
    {0, 0x8000},                                   // -0
    {1, 0},                                        // smallest subnormal
    {0x7fffffffffffffffu, 0},                      // largest subnormal
    {0x8000000000000000u, 1},                      // smallest normal
    {0xffffffffffffffffu, 0x7ffe},                 // largest finite
    {0xffffffffffffffffu, 0xfffe},                 // its negative
    {0x8000000000000000u, 0x7fff},                 // +infinity
    {0x8000000000000000u, 0xffff},                 // -infinity
    {0xc000000000000000u, 0xffff},                 // the default NaN
    {0xc000000000000001u, 0x7fff},                 // a quiet NaN with a payload
    {0x8000000000000001u, 0x7fff},                 // a signaling NaN
    {0x8000000000000000u, 16383},                  // 1
    {0xc000000000000000u, 16383},                  // 1.5
    {0x8000000000000000u, 16382},                  // 0.5
    {0x8000000000000001u, 16383},                  // 1 + ulp
    {0xffffffffffffffffu, 16382},                  // 1 - ulp/2
    {0x8000000000000000u, 16383 + 63},             // 2^63
    {0xfffffffffffffffeu, 16383 + 62},             // 2^63 - 1
    {0xffffffffffffffffu, 16383 + 62},             // 2^63 - 1/2 (a tie)
    {0x8000000000000000u, 0x8000 | (16383 + 63)},  // -2^63
    {0xffffff0000000000u, 16383 + 127},            // FLT_MAX
    {0xffffff8000000000u, 16383 + 127},            // FLT_MAX + ulp/2 (a tie)
    {0xfffffffffffff800u, 16383 + 1023},           // DBL_MAX
    {0xfffffffffffffc00u, 16383 + 1023},           // DBL_MAX + ulp/2 (a tie)
    {0x8000000000000000u, 16383 - 126},            // FLT_MIN
    {0x8000000000000000u, 16383 - 149},            // smallest float subnormal
    {0x8000000000000000u, 16383 - 150},            // half of it (a tie)
    {0xc000000000000000u, 16383 - 150},            // 3/2 of it (a tie)
    {0x8000000000000000u, 16383 - 1022},           // DBL_MIN
    {0x8000000000000000u, 16383 - 1074},           // smallest double subnormal
    {0x8000000000000000u, 16383 - 1075},           // half of it (a tie)
    {0x8000000000000400u, 16383 + 10},             // 1024 + ulp of a double: a double tie
    {0x8000000000000000u, 16383 + 16000},          // near the overflow of a product
    {0x8000000000000000u, 16383 - 16000},          // near the underflow of a product
};
constexpr int kEdgeCount = sizeof kEdges / sizeof kEdges[0];

// Operands: a third random bit patterns (any exponent), a third numbers with a random exponent
// near a shared one (so that sums cancel and round), a third drawn from the edges or their
// neighbours.
class Operands {
 public:
  explicit Operands(std::uint64_t seed) : random_(seed) {}

  std::pair<Bits, Bits> next() {
    switch (random_() % 3) {
      case 0:
        return {random_bits(), random_bits()};
      case 1: {
        const int exponent = static_cast<int>(random_() % 0x7fff);
        return {near(exponent), near(exponent)};
      }
      default:
        return {edge(), random_() % 2 ? edge() : random_bits()};
    }
  }

 private:
  Bits random_bits() {
    const std::uint64_t word = random_();
    const auto sign_exponent = static_cast<std::uint16_t>(random_());
    return {word, sign_exponent};
  }
  // A number of exponent within 70 of the given one, with a significand that is random or has
  // only a few bits (so that products and quotients are exact or ties).
  Bits near(int exponent) {
    const int e = std::clamp(exponent + static_cast<int>(random_() % 141) - 70, 0, 0x7ffe);
    std::uint64_t significand = random_();
    if (random_() % 2) significand &= ~std::uint64_t{0} << (random_() % 64);
    significand |= e == 0 ? 0 : kIntegerBit;
    if (e == 0) significand &= ~kIntegerBit;
    return {significand, static_cast<std::uint16_t>((random_() % 2 ? kSignBit : 0) | e)};
  }
  Bits edge() {
    Bits x = kEdges[random_() % kEdgeCount];
    switch (random_() % 4) {  // the edge itself or a neighbour
      case 0:
        x.significand += 1;
        break;
      case 1:
        x.significand -= 1;
        break;
      default:
        break;
    }
    if (random_() % 4 == 0) x.sign_exponent ^= kSignBit;
    return x;
  }

  std::mt19937_64 random_;
};

std::string text(Bits x) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04x:%016llx", x.sign_exponent,
                static_cast<unsigned long long>(x.significand));
  return buffer;
}

// Counts and reports the first few differences of one operation.
class Comparison {
 public:
  template <class Value>
  void check(const char* operation, Bits a, Bits b, Value soft, unsigned soft_raised, Value hard,
             unsigned hard_raised) {
    ++compared_;
    if (same(soft, hard) && soft_raised == hard_raised) return;
    if (++differences_ <= 10) {
      ADD_FAILURE() << operation << "(" << text(a) << ", " << text(b) << "): software "
                    << shown(soft) << " raising " << soft_raised << ", hardware " << shown(hard)
                    << " raising " << hard_raised;
    }
  }
  long compared() const { return compared_; }
  long differences() const { return differences_; }

 private:
  static bool same(Bits x, Bits y) { return x == y; }
  template <class T>
  static bool same(T x, T y) {
    return std::memcmp(&x, &y, sizeof x) == 0;
  }
  static std::string shown(Bits x) { return text(x); }
  static std::string shown(float x) { return std::to_string(extended::bit_cast<std::uint32_t>(x)); }
  static std::string shown(double x) {
    return std::to_string(extended::bit_cast<std::uint64_t>(x));
  }
  template <class T>
  static std::string shown(T x) {
    return std::to_string(x);
  }

  long compared_ = 0;
  long differences_ = 0;
};

// Runs operation on both implementations and compares result and raised conditions.
template <class Operation>
void compare(Comparison& comparison, const char* name, Bits a, Bits b, Operation operation) {
  take();
  const Soft soft_a(a), soft_b(b);
  take();  // the conversion of an encoding that is no value is compared below
  const auto soft = operation(soft_a, soft_b);
  const unsigned soft_raised = take();
  const Hard hard_a(a), hard_b(b);
  take();
  const auto hard = operation(hard_a, hard_b);
  const unsigned hard_raised = take();
  if constexpr (std::is_same_v<decltype(soft), const Soft>) {
    comparison.check(name, a, b, soft.bits(), soft_raised, hard.bits(), hard_raised);
  } else {
    comparison.check(name, a, b, soft, soft_raised, hard, hard_raised);
  }
}

TEST(SideBySide, SoftwareGivesTheBitsAndConditionsOfTheHardware) {
  Comparison comparison;
  Operands operands(20260613);
  for (long pair = 0; pair < D2O_OPERAND_PAIRS; ++pair) {
    const auto [a, b] = operands.next();
    compare(comparison, "construct", a, b, [](auto x, auto) { return decltype(x)(x.bits()); });
    compare(comparison, "add", a, b, [](auto x, auto y) { return x + y; });
    compare(comparison, "subtract", a, b, [](auto x, auto y) { return x - y; });
    compare(comparison, "multiply", a, b, [](auto x, auto y) { return x * y; });
    compare(comparison, "divide", a, b, [](auto x, auto y) { return x / y; });
    compare(comparison, "multiply_add", a, b, [](auto x, auto y) { return multiply_add(x, y, x); });
    compare(comparison, "equal", a, b, [](auto x, auto y) { return x == y; });
    compare(comparison, "less", a, b, [](auto x, auto y) { return x < y; });
    compare(comparison, "less_equal", a, b, [](auto x, auto y) { return x <= y; });
    if (pair % 4 == 0) {
      compare(comparison, "sqrt", a, b, [](auto x, auto) { return sqrt(x); });
      compare(comparison, "nearest_integer", a, b, [](auto x, auto) { return nearest_integer(x); });
      compare(comparison, "round_to_int64", a, b, [](auto x, auto) { return round_to_int64(x); });
      compare(comparison, "to_float", a, b, [](auto x, auto) { return static_cast<float>(x); });
      compare(comparison, "to_double", a, b, [](auto x, auto) { return static_cast<double>(x); });
      compare(comparison, "negate_abs", a, b, [](auto x, auto) { return abs(-x); });
    }
  }
  EXPECT_EQ(comparison.differences(), 0) << "of " << comparison.compared() << " operations";
}

TEST(SideBySide, ConversionsFromFloatDoubleAndIntegersAgree) {
  Comparison comparison;
  std::mt19937_64 random(7);
  const Bits none{};
  for (long i = 0; i < D2O_OPERAND_PAIRS / 2; ++i) {
    const std::uint64_t word = random();
    // Random patterns, and a quarter of them with few significand bits.
    const std::uint64_t bits = i % 4 == 0 ? word & 0xfff0000000000fffu : word;
    const double d = extended::bit_cast<double>(bits);
    const float f = extended::bit_cast<float>(static_cast<std::uint32_t>(bits));
    const auto n = static_cast<std::int64_t>(i % 3 == 0 ? word >> (word % 64) : word);
    take();
    const Bits soft_d = Soft(d).bits(), soft_f = Soft(f).bits(), soft_n = Soft(n).bits();
    const unsigned soft_raised = take();
    const Bits hard_d = Hard(d).bits(), hard_f = Hard(f).bits(), hard_n = Hard(n).bits();
    const unsigned hard_raised = take();
    comparison.check("from_double", Bits{bits, 0}, none, soft_d, soft_raised, hard_d, hard_raised);
    comparison.check("from_float", Bits{bits, 0}, none, soft_f, 0, hard_f, 0);
    comparison.check("from_int64", Bits{word, 0}, none, soft_n, 0, hard_n, 0);
  }
  EXPECT_EQ(comparison.differences(), 0) << "of " << comparison.compared() << " conversions";
}

#else

TEST(SideBySide, SoftwareGivesTheBitsAndConditionsOfTheHardware) {
  GTEST_SKIP() << "this compiler's long double is not the x87 format";
}

#endif

}  // namespace
}  // namespace extended
