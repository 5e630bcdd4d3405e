// The texts made from fmt's digits (for standard libraries without floating-point to_chars)
// against the standard library's own std::to_chars: shortest texts of floats and doubles, fixed
// and exponent texts with 0 to 20 decimals, and a text that does not fit its buffer. The values:
// every kind of special value, integers beyond 2^53 and 2^24 (where the closest text is the
// exact value), powers of ten and of two, exact ties of the decimal roundings, and random bit
// patterns over the whole range.
#include "cli/float_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

// Only where the standard library has the floating-point std::to_chars to hold fmt's texts to.
#if defined(__cpp_lib_to_chars)
namespace {

// The random values and the run of table-sized integers are this many times fewer where every
// operation is instrumented or emulated.
#ifndef D2O_TEST_THINNING
#define D2O_TEST_THINNING 1
#endif
constexpr int kThinning = D2O_TEST_THINNING;

template <typename T>
std::string standard(T value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

template <typename T>
std::string from_fmt(T value) {
  char text[64];
  return std::string(text, cli::from_fmt::float_to_chars(text, text + sizeof text, value).ptr);
}

std::string standard(double value, std::chars_format format, int precision) {
  char text[512];
  return std::string(text, std::to_chars(text, text + sizeof text, value, format, precision).ptr);
}

std::string from_fmt(double value, std::chars_format format, int precision) {
  char text[512];
  return std::string(
      text, cli::from_fmt::float_to_chars(text, text + sizeof text, value, format, precision).ptr);
}

template <typename T>
std::vector<T> special_values() {
  using limits = std::numeric_limits<T>;
  std::vector<T> values = {0,
                           -T(0),
                           limits::min(),
                           limits::denorm_min(),
                           -limits::denorm_min(),
                           limits::max(),
                           -limits::max(),
                           limits::epsilon(),
                           limits::infinity(),
                           -limits::infinity(),
                           limits::quiet_NaN(),
                           -limits::quiet_NaN(),
                           T(0.1),
                           T(0.3),
                           T(1) / 3,
                           T(2) / 3,
                           T(123.456),
                           T(273.15),
                           T(9.999999e22),
                           T(1e23)};
  for (int k = -45; k <= 45; ++k) {
    values.push_back(std::pow(T(10), T(k)));
    values.push_back(T(1.5) * std::pow(T(10), T(k)));
    values.push_back(std::nextafter(std::pow(T(10), T(k)), T(0)));
  }
  for (int k = -150; k <= 127; ++k) values.push_back(std::ldexp(T(1), k));
  // Integers around the last exactly held one, where fixed notation shows more digits than the
  // shortest.
  const int bits = limits::digits;
  for (int k = bits - 4; k <= bits + 40; ++k)
    for (const int m : {1, 3, 5, 7, 123, 999}) values.push_back(std::ldexp(T(m), k));
  for (int k = 1; k < 200000; k += 7 * kThinning) values.push_back(T(k) * 100);
  return values;
}

template <typename T, typename Bits>
std::vector<T> random_values(int count) {
  std::mt19937_64 random(20261224);
  std::vector<T> values;
  while (static_cast<int>(values.size()) < count) {
    const T value = std::bit_cast<T>(static_cast<Bits>(random()));
    if (!std::isnan(value)) values.push_back(value);
  }
  // Values of the tables' magnitudes: 1e-4 to 1e5, and differences near 1e-9.
  std::uniform_real_distribution<double> exponent(-10, 5);
  for (int k = 0; k < count; ++k) values.push_back(T(std::pow(10.0, exponent(random))));
  return values;
}

template <typename T>
void expect_shortest_texts(const std::vector<T>& values) {
  int failures = 0;
  for (const T value : values) {
    const std::string expected = standard(value);
    const std::string actual = from_fmt(value);
    if (actual != expected && ++failures <= 20)
      ADD_FAILURE() << std::hexfloat << value << ": " << actual << " instead of " << expected;
  }
}

TEST(FloatCharsTest, ShortestTextOfFloatIsTheStandardLibrarys) {
  expect_shortest_texts(special_values<float>());
  expect_shortest_texts(random_values<float, std::uint32_t>(1000000 / kThinning));
}

TEST(FloatCharsTest, ShortestTextOfDoubleIsTheStandardLibrarys) {
  expect_shortest_texts(special_values<double>());
  expect_shortest_texts(random_values<double, std::uint64_t>(1000000 / kThinning));
}

// The texts of every value with 0 to 20 decimals in one format.
void expect_texts_with_decimals(std::chars_format format) {
  std::vector<double> values = special_values<double>();
  for (const double v : random_values<double, std::uint64_t>(20000 / kThinning))
    values.push_back(v);
  // Exact ties of a rounding to d decimals: odd multiples of 2^-k, such as 0.125 and 2.5.
  for (int k = 1; k <= 12; ++k)
    for (int m = 1; m < 200; m += 2) {
      values.push_back(std::ldexp(double(m), -k));
      values.push_back(-std::ldexp(double(m), -k));
    }
  int failures = 0;
  for (const double value : values)
    for (int precision = 0; precision <= 20; ++precision) {
      if (format == std::chars_format::fixed && std::fabs(value) > 1e300) continue;
      const std::string expected = standard(value, format, precision);
      const std::string actual = from_fmt(value, format, precision);
      if (actual != expected && ++failures <= 20)
        ADD_FAILURE() << std::hexfloat << value << " with " << precision << " decimals: " << actual
                      << " instead of " << expected;
    }
}

TEST(FloatCharsTest, FixedTextsAreTheStandardLibrarys) {
  expect_texts_with_decimals(std::chars_format::fixed);
}

TEST(FloatCharsTest, ExponentTextsAreTheStandardLibrarys) {
  expect_texts_with_decimals(std::chars_format::scientific);
}

TEST(FloatCharsTest, TextThatDoesNotFitIsRefusedAsTheStandardLibraryRefusesIt) {
  for (const double value : {0.0, -1.5, 1e-7, 123456.789, 1e300})
    for (std::size_t room = 0; room <= 24; ++room) {
      char a[32];
      char b[32];
      const std::to_chars_result expected = std::to_chars(a, a + room, value);
      const std::to_chars_result actual = cli::from_fmt::float_to_chars(b, b + room, value);
      EXPECT_EQ(actual.ec, expected.ec) << value << " in " << room;
      EXPECT_EQ(actual.ptr - b, expected.ptr - a) << value << " in " << room;
      const std::to_chars_result fixed_expected =
          std::to_chars(a, a + room, value, std::chars_format::fixed, 3);
      const std::to_chars_result fixed_actual =
          cli::from_fmt::float_to_chars(b, b + room, value, std::chars_format::fixed, 3);
      EXPECT_EQ(fixed_actual.ec, fixed_expected.ec) << value << " in " << room;
      EXPECT_EQ(fixed_actual.ptr - b, fixed_expected.ptr - a) << value << " in " << room;
    }
}

}  // namespace
#endif
