// Console input: input lines, the (A1) and (F9.0) input rules, and the list-directed read.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <span>
#include <string>

#include "console/console.h"
#include "console_session.h"
#include "extended/bit_cast.h"
#include "extended/conditions.h"

namespace {

using console::READF;
using console::READL;
using console::WRITEF;
using console_test::ConsoleSession;
using console_test::fatal_exit_of;
using console_test::visible;

// What a read gives: a value, or the code of the fatal error it ends in.
struct ReadCase {
  std::string input;
  float value;
  std::uint16_t fatal = 0;
};

// Reads with reader from input in a fresh session and checks the outcome, the value bit for bit
// (a negative zero is not a zero).
template <class Reader>
void expect_read(const ReadCase& c, const char* what, Reader reader) {
  ConsoleSession session(c.input);
  float value = 99.0f;
  const auto exit = fatal_exit_of([&] { value = reader(); });
  const std::string input = visible(c.input);
  if (c.fatal != 0) {
    ASSERT_TRUE(exit.has_value()) << what << " of " << input << " gave " << value;
    EXPECT_EQ(exit->code, c.fatal) << what << " of " << input;
    return;
  }
  ASSERT_FALSE(exit.has_value()) << what << " of " << input << " ended in " << exit->code;
  EXPECT_EQ(extended::bit_cast<std::uint32_t>(value), extended::bit_cast<std::uint32_t>(c.value))
      << what << " of " << input << " gave " << value << ", expected " << c.value;
}

float read_character() {
  char answer = '?';
  READF("(A1)", {answer});
  return static_cast<float>(static_cast<unsigned char>(answer));
}

float character(char c) {
  return static_cast<float>(static_cast<unsigned char>(c));
}

TEST(ConsoleInput, ReadsLinesAndTheirFirstCharacter) {
  const std::string longest(131, 'a');
  const ReadCase cases[] = {
      {"a\n", character('a')},
      {"B rest\n", character('B')},
      {"\n", character(' ')},  // an empty line gives a blank
      {" B\n", character(' ')},
      {"\tX\n", character('\t')},
      {"b\r\n", character('b')},   // CR LF is a line end
      {"\r\n", character(' ')},    // so this line is empty
      {"\rx\n", character('\r')},  // a CR elsewhere is an ordinary character
      {"z", character('z')},       // a last line without a line feed counts
      {"ab\x1a"
       "cd\n",
       character('a')},  // a Ctrl-Z inside a line ends it
      {longest + "\n", character('a')},
      {longest + "\r\n", character('a')},
      {"", 0, 1298},
      {"\x1a\n", 0, 1298},  // a Ctrl-Z at the start of a line ends the input
      {"\x1a", 0, 1298},
      {longest + "a\n", 0, 1273},
      {longest + "\rx\n", 0, 1273},  // that CR is the 132nd character
      {longest + "\r", 0, 1273},
      {std::string(5000, 'a'), 0, 1273},
  };
  for (const ReadCase& c : cases) expect_read(c, "(A1)", read_character);
}

TEST(ConsoleInput, EndsAtTheEndOfInputOrAfterACtrlZ) {
  struct Sequence {
    const char* input;
    int lines_read;  // lines read before the read that ends the run with 1298
  };
  const Sequence sequences[] = {
      {"a\n", 1},
      {"a", 1},
      {"a\r\nb\n", 2},
      {"a\nb", 2},
      {"ab\x1a"
       "cd\nef\n",
       1},
      {"\n\x1a\n", 1},
  };
  for (const Sequence& s : sequences) {
    ConsoleSession session(s.input);
    int lines = 0;
    const auto exit = fatal_exit_of([&] {
      for (;;) {
        read_character();
        ++lines;
      }
    });
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(exit->code, 1298) << visible(s.input);
    EXPECT_EQ(exit->message, "Operation error in file USER");
    EXPECT_EQ(exit->status, 3);
    EXPECT_EQ(lines, s.lines_read) << visible(s.input);
  }
}

float read_f9() {
  float value = 99.0f;
  READF("(F9.0)", {value});
  return value;
}

TEST(ConsoleInput, ReadsAnF90Field) {
  const ReadCase cases[] = {
      {"25\n", 25.0f},
      {"2 5\n", 205.0f},  // a typed blank is a 0
      {" 25\n", 25.0f},   // a leading one is dropped
      {"25 \n", 250.0f},
      {"25\t\n", 250.0f},
      {"25.5\n", 25.5f},
      {"1E2\n", 100.0f},
      {"1e2\n", 100.0f},
      {"1D2\n", 100.0f},
      {"1d2\n", 100.0f},
      {"\n", 0.0f},
      {"-\n", -0.0f},
      {".\n", 0.0f},
      {"E5\n", 0.0f},
      {"1E\n", 1.0f},
      {"+5\n", 5.0f},
      {"-0.5\n", -0.5f},
      {"0.0001\n", 0.0001f},
      {"0-5\n", -5.0f},  // dropped zeros are not taken: the minus is a sign
      {" -5\n", -5.0f},
      {"- 5\n", -5.0f},
      {"1.5-3\n", 1.5e-3f},  // a sign after a digit starts the exponent
      {"1.5+3\n", 1500.0f},
      {"5.-1\n", 0.5f},
      {"5-\n", 5.0f},
      {"1,5\n", 1.0f},  // a comma ends the field
      {"123456789123\n", 123456789.0f},
      {"12345678 9\n", 123456780.0f},
      {"123456789abc\n", 123456789.0f},  // nothing after the field is looked at
      {"7\r\n", 7.0f},
      {"1E-50\n", 0.0f},
      {"-1E-50\n", -0.0f},
      {"abc\n", 0, 1236},
      {"1.2.3\n", 0, 1236},
      {"--5\n", 0, 1236},
      {"+-5\n", 0, 1236},
      {"1E5-3\n", 0, 1236},
      {"1E2.5\n", 0, 1236},
      {"1EE2\n", 0, 1236},
      {"5*\n", 0, 1236},
      {"'5'\n", 0, 1236},
      {"1E39\n", 0, 1236},
      {"-1E39\n", 0, 1236},
      {"", 0, 1298},
  };
  for (const ReadCase& c : cases) expect_read(c, "(F9.0)", read_f9);
}

float read_list() {
  float value = 99.0f;
  READL(value);
  return value;
}

TEST(ConsoleInput, ReadsAListDirectedValue) {
  const ReadCase cases[] = {
      {"25\n", 25.0f},
      {"  25  \n", 25.0f},
      {"\t7\n", 7.0f},
      {"\n\n 7\n", 7.0f},  // empty lines are skipped
      {"25,30\n", 25.0f},
      {"25 30\n", 25.0f},
      {"25/\n", 25.0f},
      {"25 abc\n", 25.0f},  // nothing after the value is looked at
      {",\n", 99.0f},       // null values keep the target
      {"/\n", 99.0f},
      {" ,5\n", 99.0f},
      {"3*\n", 99.0f},
      {"3*7\n", 7.0f},
      {"03*7\n", 7.0f},
      {"1.5-3\n", 1.5e-3f},
      {"--5\n", -0.0f},  // the second minus starts the exponent
      {"0-5\n", 0.0f},
      {"-5\n", -5.0f},
      {"+5\n", 5.0f},
      {"5-\n", 5.0f},
      {".\n", 0.0f},
      {"-\n", -0.0f},
      {"E5\n", 0.0f},
      {"1e-50\n", 0.0f},
      {"1E-99999999999\n", 0.0f},
      {"3.4028235677973362E+38\n", FLT_MAX},
      {"-3.4028235677973362E+38\n", -FLT_MAX},
      {"3.4028235677973365E+38\n", 0, 1236},  // rounds to the next 64-bit float
      {"1E39\n", 0, 1236},
      {"1E99999999999\n", 0, 1236},
      {"1.5+3\n", 0, 1236},
      {"1E5-3\n", 0, 1236},
      {"abc\n", 0, 1236},
      {"5'\n", 0, 1236},
      {"\"5\"\n", 0, 1236},
      {"(1,2)\n", 0, 1236},
      {"(5\n", 0, 1236},
      {"(1*2)\n", 0, 1281},
      {"(1, 2*3)\n", 0, 1281},  // the asterisk before ")" counts, past the value's end
      {"(1*\n", 0, 1281},
      {"2*(1*2)\n", 0, 1281},
      {"2*3*4\n", 0, 1282},
      {"2**\n", 0, 1282},
      {"0*5\n", 0, 1283},
      {"00*\n", 0, 1283},
      {"1.5*3\n", 0, 1283},
      {"*5\n", 0, 1283},
      {"a*5\n", 0, 1283},
      {"-2*5\n", 0, 1283},
      {"'abc'\n", 0, 1283},
      {"2*'a'\n", 0, 1283},
      {"", 0, 1298},
      {"\n\n", 0, 1298},
      {"\n \x1a", 0, 1298},
      {"\n" + std::string(132, ' ') + "\n", 0, 1273},
  };
  for (const ReadCase& c : cases) expect_read(c, "READL", read_list);
}

TEST(ConsoleInput, DiscardsTheRestOfTheLine) {
  ConsoleSession session("1 2\n123456789123\n5,6\n");
  float first = 0.0f, second = 0.0f, third = 0.0f;
  READL(first);
  READF("(F9.0)", {second});
  READF("(F9.0)", {third});
  EXPECT_EQ(first, 1.0f);
  EXPECT_EQ(second, 123456789.0f);
  EXPECT_EQ(third, 5.0f);
}

TEST(ConsoleInput, ReadsSeveralFieldsOfOneFormat) {
  ConsoleSession session("12345678\n  15\n1,2\n");
  float first = 0.0f, second = 0.0f, third = 0.0f, fourth = 0.0f;
  char pair[2], padded[3], last[3];
  // nX skips characters, "/" goes on to the next line, F4.1 without a point divides by 10.
  READF("(F3.0,2X,A2/F4.1)", {first, std::span<char>(pair), second});
  READF("(F9.0,F9.0)", {third, fourth});  // the comma ends the first field
  EXPECT_EQ(first, 123.0f);
  EXPECT_EQ(std::string(pair, 2), "67");
  EXPECT_EQ(second, 1.5f);
  EXPECT_EQ(third, 1.0f);
  EXPECT_EQ(fourth, 2.0f);

  ConsoleSession texts("abcdef\n");
  // A1 into three characters fills up with blanks; A5 keeps the last three of five.
  READF("(A1,A5)", {std::span<char>(padded), std::span<char>(last)});
  EXPECT_EQ(std::string(padded, 3), "a  ");
  EXPECT_EQ(std::string(last, 3), "def");
}

TEST(ConsoleInput, LeavesNoFloatingPointConditionsBehind) {
  ConsoleSession session("0.1\n1E-50\n");
  float value = 0.0f;
  READL(value);
  READF("(F9.0)", {value});
  EXPECT_EQ(extended::pending(), 0u);
}

// Records the order of output, flushes and input.
class EventLog final : public console::ByteSink, public console::ByteSource {
 public:
  void put(std::string_view bytes) override { events.append(bytes); }
  void flush() override { events += "<flush>"; }
  int get() override {
    events += "<get>";
    return next_ < input_.size() ? input_[next_++] : -1;
  }
  std::string events;

 private:
  std::string input_ = "x\n";
  std::size_t next_ = 0;
};

TEST(ConsoleInput, FlushesTheOutputBeforeReading) {
  ConsoleSession session;
  EventLog log;
  console::ByteSink* sink = console::set_byte_sink(&log);
  console::ByteSource* source = console::set_byte_source(&log);
  WRITEF("(' q')");
  read_character();
  const std::string events = log.events;
  console::set_byte_source(source);
  console::set_byte_sink(sink);
  EXPECT_EQ(visible(events), visible("q\r\n<flush><get><get>"));
}

TEST(ConsoleInput, SendsNothingForSkippedLines) {
  ConsoleSession session("\n\n5\n");
  WRITEF("(1X,'Initial ',A13,': ',$)", {"Temp. (deg.C)"});
  float value = 0.0f;
  READL(value);
  WRITEF("(1X,'  Final ',A13,': ',$)", {"Temp. (deg.C)"});
  EXPECT_EQ(value, 5.0f);
  EXPECT_EQ(visible(session.output()), visible("Initial Temp. (deg.C):   Final Temp. (deg.C): "));
}

}  // namespace
