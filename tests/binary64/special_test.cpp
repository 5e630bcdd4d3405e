// The special arguments of the double functions, and results that are exact by definition.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "binary64/binary64.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kHalfPi = 1.5707963267948966;  // pi/2 rounded to double

struct Case {
  const char* name;
  double (*function)(double);
  double argument;
  double expected;
};

double pow_half(double x) {
  return binary64::pow(x, 0.5);
}
double pow_of_two(double y) {
  return binary64::pow(2.0, y);
}

// Bitwise equal, with every NaN alike.
bool same(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return a == b && std::signbit(a) == std::signbit(b);
}

TEST(Binary64, SpecialArguments) {
  const Case cases[] = {
      {"exp(0)", binary64::exp, 0.0, 1.0},
      {"exp(-0)", binary64::exp, -0.0, 1.0},
      {"exp(inf)", binary64::exp, kInf, kInf},
      {"exp(-inf)", binary64::exp, -kInf, 0.0},
      {"exp(nan)", binary64::exp, kNaN, kNaN},
      {"exp(710)", binary64::exp, 710.0, kInf},
      {"exp(-746)", binary64::exp, -746.0, 0.0},
      {"expm1(0)", binary64::expm1, 0.0, 0.0},
      {"expm1(-0)", binary64::expm1, -0.0, -0.0},
      {"expm1(inf)", binary64::expm1, kInf, kInf},
      {"expm1(-inf)", binary64::expm1, -kInf, -1.0},
      {"expm1(-800)", binary64::expm1, -800.0, -1.0},
      {"expm1(1e-300)", binary64::expm1, 1e-300, 1e-300},
      {"expm1(nan)", binary64::expm1, kNaN, kNaN},
      {"log(1)", binary64::log, 1.0, 0.0},
      {"log(0)", binary64::log, 0.0, -kInf},
      {"log(-0)", binary64::log, -0.0, -kInf},
      {"log(-1)", binary64::log, -1.0, kNaN},
      {"log(inf)", binary64::log, kInf, kInf},
      {"log(nan)", binary64::log, kNaN, kNaN},
      {"atan(0)", binary64::atan, 0.0, 0.0},
      {"atan(-0)", binary64::atan, -0.0, -0.0},
      {"atan(inf)", binary64::atan, kInf, kHalfPi},
      {"atan(-inf)", binary64::atan, -kInf, -kHalfPi},
      {"atan(1e300)", binary64::atan, 1e300, kHalfPi},
      {"atan(1e-300)", binary64::atan, 1e-300, 1e-300},
      {"atan(nan)", binary64::atan, kNaN, kNaN},
      {"atan(1)", binary64::atan, 1.0, 0x1.921fb54442d18p-1},  // pi/4 rounded
      {"atan(-1e300)", binary64::atan, -1e300, -kHalfPi},
      {"atan(-2^-1074)", binary64::atan, -0x1p-1074, -0x1p-1074},
      {"pow(4, 0.5)", pow_half, 4.0, 2.0},
      {"pow(0, 0.5)", pow_half, 0.0, 0.0},
      {"pow(inf, 0.5)", pow_half, kInf, kInf},
      {"pow(nan, 0.5)", pow_half, kNaN, kNaN},
      {"pow(2, 10)", pow_of_two, 10.0, 1024.0},
      {"pow(2, -1074)", pow_of_two, -1074.0, 0x1p-1074},
      {"pow(2, 1024)", pow_of_two, 1024.0, kInf},
      {"pow(2, 0)", pow_of_two, 0.0, 1.0},
      {"pow(2, nan)", pow_of_two, kNaN, kNaN},
  };
  for (const Case& c : cases) {
    const double result = c.function(c.argument);
    EXPECT_TRUE(same(result, c.expected)) << c.name << " = " << result << ", not " << c.expected;
  }
  EXPECT_LE(binary64::exp(709.78), kMax);  // e^709.78 = 1.7928e308, just below the largest
}

// expm1 at arguments of the IAPWS-2017 code and beyond, where its result is e^x - 1 rounded to
// nearest: the values are MPFR's, and every platform must give these bits.
TEST(Binary64, Expm1SameBitsEverywhere) {
  const struct {
    double x, expected;
  } cases[] = {
      {-10.0, -0x1.fffa0ca192a6ep-1},
      {-5.5, -0x1.fde856b4a6b12p-1},
      {-1.0, -0x1.43a54e4e98864p-1},
      {-0.5, -0x1.92e9a0720d3ecp-2},
      {-0.3, -0x1.0966f2c7907f6p-2},
      {-1e-3, -0x1.0603521cac48cp-10},
      {-1e-8, -0x1.5798ee0636111p-27},
      {-1e-12, -0x1.19799812de065p-40},
      {1e-5, 0x1.4f8bc681cdfb6p-17},
      {0.1, 0x1.aec7b35a00d3ap-4},
      {0.36, 0x1.bbbab4bfb9d7ep-2},
      {0.7, 0x1.03854c24d130dp+0},
      {1.0, 0x1.b7e151628aed3p+0},
      {2.5, 0x1.65d6fd931e0bbp+3},
      {7.25, 0x1.5fc6b5d53e8d9p+10},
      {10.0, 0x1.5825dcf95056p+14},
      {100.0, 0x1.3494a9b171bf5p+144},
      {700.0, 0x1.d945df4f8ec8ep+1009},
      {-37.5, -1.0},
      {709.78, 0x1.fe9ce5c4c52b4p+1023},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(same(binary64::expm1(c.x), c.expected))
        << "expm1(" << c.x << ") = " << binary64::expm1(c.x) << ", not " << c.expected;
  }
}

// The special arguments of pow: x^0 = 1 and 1^y = 1 even for a NaN, as the C library; a
// negative x gives NaN whatever y; 0, infinity and infinite y as the C library for x >= 0.
TEST(Binary64, PowSpecialArguments) {
  struct PowCase {
    double x, y, expected;
  };
  const PowCase cases[] = {
      {kNaN, 0.0, 1.0},           {kNaN, -0.0, 1.0},       {-3.0, 0.0, 1.0},
      {kInf, 0.0, 1.0},           {1.0, kNaN, 1.0},        {1.0, kInf, 1.0},
      {1.0, -kInf, 1.0},          {1.0, 1e308, 1.0},       {kNaN, 1.0, kNaN},
      {2.0, kNaN, kNaN},          {-2.0, 2.0, kNaN},       {-2.0, 0.5, kNaN},
      {-kInf, 2.0, kNaN},         {-0x1p-1074, 3.0, kNaN}, {0.0, 3.0, 0.0},
      {-0.0, 3.0, 0.0},           {0.0, -1.0, kInf},       {-0.0, -0.5, kInf},
      {0.0, kInf, 0.0},           {0.0, -kInf, kInf},      {kInf, 0.5, kInf},
      {kInf, -2.0, 0.0},          {kInf, kInf, kInf},      {kInf, -kInf, 0.0},
      {0.5, kInf, 0.0},           {0.5, -kInf, kInf},      {2.0, kInf, kInf},
      {2.0, -kInf, 0.0},          {2.0, 1e300, kInf},      {2.0, -1e300, 0.0},
      {0.5, 1e300, 0.0},          {kMax, 2.0, kInf},       {0x1p-1074, 0.5, 0x1p-537},
      {0x1p-1074, -0.5, 0x1p537}, {3.0, 0x1p-1074, 1.0},
  };
  for (const PowCase& c : cases) {
    const double result = binary64::pow(c.x, c.y);
    EXPECT_TRUE(same(result, c.expected))
        << "pow(" << c.x << ", " << c.y << ") = " << result << ", not " << c.expected;
  }
}

}  // namespace
