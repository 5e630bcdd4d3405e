// Range values as exact hundredths, and the fixed pressure: what is accepted, what it is worth,
// and why the rest is refused.
#include "cli/decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using cli::DecimalError;

struct ParseCase {
  const char* text;
  std::int32_t hundredths;
  DecimalError error;
};

const ParseCase kParseCases[] = {
    // Exact decimals, not the truncated 32-bit floats of the interactive range entry.
    {"0.7", 70, DecimalError::none},
    {"4.1", 410, DecimalError::none},
    {"-0.7", -70, DecimalError::none},
    {"-0.05", -5, DecimalError::none},
    {"+2.5", 250, DecimalError::none},
    {".5", 50, DecimalError::none},
    {"5.", 500, DecimalError::none},
    {"0", 0, DecimalError::none},
    {"-0", 0, DecimalError::none},
    {"1e2", 10000, DecimalError::none},
    {"2.5E-1", 25, DecimalError::none},
    {"12.345e1", 12345, DecimalError::none},
    {"1e+3", 100000, DecimalError::none},
    // Zeros beyond the hundredths, and leading zeros, change nothing.
    {"1.230000000000000000000000", 123, DecimalError::none},
    {"0000000000000000000000012.5", 1250, DecimalError::none},
    {"0e99999999999999999999", 0, DecimalError::none},
    // The largest magnitude is 2^31 - 1 hundredths, in both directions.
    {"21474836.47", 2147483647, DecimalError::none},
    {"-21474836.47", -2147483647, DecimalError::none},
    {"21474836.48", 0, DecimalError::out_of_range},
    {"-21474836.48", 0, DecimalError::out_of_range},
    {"1e9", 0, DecimalError::out_of_range},
    {"1e99999999999999999999", 0, DecimalError::out_of_range},
    {"100000000000000000000000", 0, DecimalError::out_of_range},
    // A non-zero digit beyond the hundredths.
    {"0.001", 0, DecimalError::too_many_decimals},
    {"320.001", 0, DecimalError::too_many_decimals},
    {"1e-3", 0, DecimalError::too_many_decimals},
    {"12.3456e1", 0, DecimalError::too_many_decimals},
    {"12.3456e2", 123456, DecimalError::none},
    {"1e-99999999999999999999", 0, DecimalError::too_many_decimals},
    // Not a decimal number at all.
    {"", 0, DecimalError::not_a_number},
    {"-", 0, DecimalError::not_a_number},
    {".", 0, DecimalError::not_a_number},
    {"abc", 0, DecimalError::not_a_number},
    {"1.2.3", 0, DecimalError::not_a_number},
    {"1,5", 0, DecimalError::not_a_number},
    {" 1", 0, DecimalError::not_a_number},
    {"1 ", 0, DecimalError::not_a_number},
    {"--1", 0, DecimalError::not_a_number},
    {"1e", 0, DecimalError::not_a_number},
    {"1e+", 0, DecimalError::not_a_number},
    {"1e2.5", 0, DecimalError::not_a_number},
    {"e2", 0, DecimalError::not_a_number},
    {"0x10", 0, DecimalError::not_a_number},
    {"inf", 0, DecimalError::not_a_number},
    {"nan", 0, DecimalError::not_a_number},
    {"1d2", 0, DecimalError::not_a_number},
};

void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class ParseHundredthsTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseHundredthsTest, GivesTheExactValueOrTheReason) {
  const ParseCase& c = GetParam();
  const cli::Hundredths h = cli::parse_hundredths(c.text);
  EXPECT_EQ(h.error, c.error) << '"' << c.text << '"';
  if (c.error == DecimalError::none) {
    EXPECT_EQ(h.value, c.hundredths) << '"' << c.text << '"';
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseHundredthsTest, testing::ValuesIn(kParseCases));

TEST(FormatHundredthsTest, WritesTwoDecimals) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {2000, "20.00"},
      {70, "0.70"},
      {-5, "-0.05"},
      {0, "0.00"},
      {37074, "370.74"},
      {-12345, "-123.45"},
      {std::numeric_limits<std::int32_t>::min(), "-21474836.48"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(cli::format_hundredths(value), text) << value;
}

TEST(ParsePressureTest, GivesTheNearestDoubleOrTheReason) {
  const struct {
    const char* text;
    double kpa;
    DecimalError error;
  } cases[] = {
      {"1000", 1000.0, DecimalError::none},
      {"+1e3", 1000.0, DecimalError::none},
      {"-5", -5.0, DecimalError::none},
      {"101.325", 101.325, DecimalError::none},  // not a range value: more than two decimals
      {"0.001", 0.001, DecimalError::none},
      {"0e-400", 0.0, DecimalError::none},  // zero itself, however written
      {"1e-300", 1e-300, DecimalError::none},
      // The largest 32-bit float is (2 - 2^-23) * 2^127 = 3.40282346...e38.
      {"3.4e38", 3.4e38, DecimalError::none},
      {"-3.4e38", -3.4e38, DecimalError::none},
      // Beyond a 32-bit float, or below the smallest 64-bit one: decimals out of range.
      {"3.5e38", 0.0, DecimalError::out_of_range},
      {"1e40", 0.0, DecimalError::out_of_range},
      {"1e400", 0.0, DecimalError::out_of_range},
      {"1e-400", 0.0, DecimalError::out_of_range},
      // Not decimal numbers.
      {"", 0.0, DecimalError::not_a_number},
      {"1000kPa", 0.0, DecimalError::not_a_number},
      {"1,5", 0.0, DecimalError::not_a_number},
      {" 1000", 0.0, DecimalError::not_a_number},
      {"1e", 0.0, DecimalError::not_a_number},
      {"inf", 0.0, DecimalError::not_a_number},
      {"nan", 0.0, DecimalError::not_a_number},
  };
  for (const auto& c : cases) {
    const cli::TypedPressure pressure = cli::parse_pressure(c.text);
    EXPECT_EQ(pressure.error, c.error) << '"' << c.text << '"';
    if (c.error == DecimalError::none) {
      EXPECT_EQ(pressure.value, c.kpa) << '"' << c.text << '"';
    }
  }
}

}  // namespace
