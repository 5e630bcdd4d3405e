// The F edit of 32-bit floats and the exact leading decimal digits it starts from.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "console/console.h"
#include "console/decimal_digits.h"
#include "console_session.h"
#include "extended/bit_cast.h"

namespace {

using console_test::visible;

float from_bits(std::uint32_t bits) {
  return extended::bit_cast<float>(bits);
}

std::string edited(float x, int w, int d) {
  std::string field(static_cast<std::size_t>(w), '?');
  console::edit_f(x, w, d, field.data());
  return field;
}

struct EditCase {
  const char* rule;
  float x;
  int w;
  int d;
  std::string expected;
};

TEST(EditF, FollowsTheRulesAndExamples) {
  const EditCase cases[] = {
      {"example 25.0 F7.2", 25.0f, 7, 2, "  25.00"},
      {"example 0.5 F9.7", 0.5f, 9, 7, " .5000000"},
      {"example zero", 0.0f, 7, 2, "    .00"},
      {"example negative rounding to zero has no sign", -0.001f, 7, 2, "    .00"},
      {"example -10.5", -10.5f, 7, 2, " -10.50"},
      {"example -0.05: no zero before the point", -0.05f, 7, 2, "   -.05"},
      {"example exact half rounds up", 0.25f, 6, 1, "    .3"},
      {"example five digits before the point in F7.2", 12345.67f, 7, 2, "*******"},
      {"example five-digit value in F9.3: 7 digits and a 0", 12345.67f, 9, 3, "12345.670"},
      {"negative zero", -0.0f, 5, 1, "   .0"},
      {"digit k+1 below 5 cuts (0.25499999523)", 0.255f, 6, 2, "   .25"},
      {"k = 7 limits the digits, zeros beyond", 1.0f / 3.0f, 12, 10, " .3333333000"},
      {"k = 0, first digit 5: 1 and E+1", 0.5f, 7, 0, "     1."},
      {"k = 0, first digit 5 below the point", 0.05f, 7, 1, "     .1"},
      {"k = 0, first digit below 5: zero, one 0 before the point", 0.4f, 3, 0, " 0."},
      {"k < 0: no digit remains", 0.0004f, 6, 2, "   .00"},
      {"k < 0, negative: no sign", -0.0004f, 6, 2, "   .00"},
      {"carry out of the first digit", 0.96f, 4, 1, " 1.0"},
      {"carry adds a digit before the point", 99.996f, 7, 2, " 100.00"},
      {"carry makes the text too long", 999.996f, 6, 2, "******"},
      {"text exactly w long", -99.99f, 6, 2, "-99.99"},
      {"integer field", 25.0f, 5, 0, "  25."},
      {"F12.6 of a large value", 1234.5f, 12, 6, " 1234.500000"},
      {"F12.6 too large", 123456.7f, 12, 6, "************"},
      {"largest float: 7 digits, then zeros", FLT_MAX, 45, 1,
       std::string(4, ' ') + "3402823" + std::string(32, '0') + ".0"},
      {"smallest denormal (1.4012984643e-45)", from_bits(1), 60, 50,
       std::string(9, ' ') + "." + std::string(44, '0') + "140130"},
      {"negative denormal rounds to zero", -from_bits(1), 7, 2, "    .00"},
      {"infinity", std::numeric_limits<float>::infinity(), 7, 2, "*#INF**"},
      {"negative infinity", -std::numeric_limits<float>::infinity(), 7, 2, "*#INF**"},
      {"indefinite: negative quiet NaN", from_bits(0xFFC00000), 7, 2, "*#IND**"},
      {"positive quiet NaN", from_bits(0x7FC00000), 7, 2, "*#NAN**"},
      {"negative NaN with other fraction bits", from_bits(0xFFC00001), 7, 2, "*#NAN**"},
      {"signalling NaN", from_bits(0x7F800001), 7, 2, "*#NAN**"},
      {"non-finite text cut to w", std::numeric_limits<float>::infinity(), 3, 1, "*#I"},
  };
  for (const EditCase& c : cases) {
    EXPECT_EQ(visible(edited(c.x, c.w, c.d)), visible(c.expected))
        << c.rule << ": F" << c.w << "." << c.d;
  }
}

// The first eight significant digits and the exponent, read from the exact expansion that the
// C library prints for the value widened to 64 bits (enough digits make it exact).
console::LeadingDigits printed_digits(float x) {
  char text[200];
  std::snprintf(text, sizeof text, "%.120e", static_cast<double>(x < 0 ? -x : x));
  std::uint32_t digits = static_cast<std::uint32_t>(text[0] - '0');
  for (int i = 2; i <= 8; ++i) digits = digits * 10 + static_cast<std::uint32_t>(text[i] - '0');
  return {digits, std::atoi(std::strchr(text, 'e') + 1) + 1};
}

TEST(LeadingDigits, AreTheCutExactExpansionOverTheWholeRange) {
  std::mt19937 random(12345);
  int checked = 0;
  for (std::uint32_t exponent = 0; exponent < 255; ++exponent) {
    for (int sample = 0; sample < 200; ++sample) {
      std::uint32_t fraction = random() & 0x7FFFFF;
      if (sample == 0) fraction = 0;
      if (sample == 1) fraction = 0x7FFFFF;
      if (exponent == 0 && fraction == 0) continue;
      const std::uint32_t sign = (sample & 2) ? 0x80000000u : 0;
      const float x = from_bits(sign | exponent << 23 | fraction);
      const console::LeadingDigits expected = printed_digits(x);
      const console::LeadingDigits actual = console::leading_digits(x);
      ASSERT_EQ(actual.digits, expected.digits) << std::hexfloat << x;
      ASSERT_EQ(actual.exponent, expected.exponent) << std::hexfloat << x;
      ++checked;
    }
  }
  EXPECT_GT(checked, 50000);
  EXPECT_EQ(console::leading_digits(0.0f).digits, 0u);
  EXPECT_EQ(console::leading_digits(-0.0f).exponent, 0);
}

TEST(LeadingDigits, AreExactAtPowersOfTen) {
  // The neighbours of each power of ten are where a wrong exponent estimate would show.
  for (int n = -45; n <= 38; ++n) {
    const float near = std::strtof(("1e" + std::to_string(n)).c_str(), nullptr);
    for (const float x : {std::nextafter(near, 0.0f), near, std::nextafter(near, FLT_MAX)}) {
      if (x == 0.0f || x > FLT_MAX) continue;
      const console::LeadingDigits expected = printed_digits(x);
      const console::LeadingDigits actual = console::leading_digits(x);
      EXPECT_EQ(actual.digits, expected.digits) << std::hexfloat << x;
      EXPECT_EQ(actual.exponent, expected.exponent) << std::hexfloat << x;
    }
  }
}

}  // namespace
