// The list-directed write of 32-bit floats.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>

#include "console/console.h"
#include "console_session.h"
#include "extended/bit_cast.h"

namespace {

using console_test::ConsoleSession;
using console_test::visible;

struct ListCase {
  const char* what;
  float value;
  const char* field;  // the field after the record's two leading blanks
};

TEST(ListDirectedWrite, WritesSevenSignificantDigits) {
  const ListCase cases[] = {
      {"600 K: fixed, 17 characters", 600.0f, "      600.0000000"},
      {"zero: a point and seven zeros", 0.0f, "         .0000000"},
      {"negative zero: no sign", -0.0f, "         .0000000"},
      {"negative: the sign before the first digit", -1.5f, "       -1.5000000"},
      {"one", 1.0f, "        1.0000000"},
      {"eight digits: the eighth rounds, zeros beyond the seventh", 12345678.0f,
       " 12345680.0000000"},
      {"below 1: E format, 14 characters", 0.5f, " 5.000000E-001"},
      {"10^8: E format", 1.0e8f, " 1.000000E+008"},
      {"negative E format", -2.5e10f, "-2.500000E+010"},
      {"rounding carries into the exponent (9.99999975e-6)", extended::bit_cast<float>(0x3727C5ACu),
       " 1.000000E-005"},
      {"largest float", FLT_MAX, " 3.402823E+038"},
      {"smallest denormal", extended::bit_cast<float>(1u), " 1.401298E-045"},
  };
  for (const ListCase& c : cases) {
    ConsoleSession session;
    console::WRITEL({c.value});
    EXPECT_EQ(visible(session.output()), visible(std::string(" ") + c.field)) << c.what;
  }
}

TEST(ListDirectedWrite, IsOneRecordOfTheLineDiscipline) {
  ConsoleSession session;
  console::WRITEF("(/' *** NO GUESS IN RHOD2O SUBR ***  P(KPa),T(K)=')");
  console::WRITEL({21700.0f, 1100.0f});
  EXPECT_EQ(visible(session.output()),
            visible("\r\n*** NO GUESS IN RHOD2O SUBR ***  P(KPa),T(K)=\r\n"
                    "     21700.0000000      1100.0000000"));
}

}  // namespace
