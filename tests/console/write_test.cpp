// The format interpreter and the line discipline of formatted writes, seen as console bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/console.h"
#include "console/fatal.h"
#include "console_session.h"
#include "extended/extended.h"

namespace {

using console::Item;
using console::READF;
using console::WRITEF;
using console_test::ConsoleSession;
using console_test::fatal_exit_of;
using console_test::visible;

// A fragment of a dialogue and the exact bytes it sends, starting at program start.
struct DialogueCase {
  const char* what;
  std::function<void()> run;
  std::string expected;
  const char* input = "";
};

void expect_bytes(const DialogueCase& c) {
  ConsoleSession session(c.input);
  c.run();
  EXPECT_EQ(visible(session.output()), visible(c.expected)) << c.what;
}

void read_answer() {
  char answer;
  READF("(A1)", {answer});
}

TEST(FormattedWrite, InterpretsTheFormatElements) {
  const DialogueCase cases[] = {
      {"the menu at program start: its first record sends no line break",
       [] {
         WRITEF(
             "(/,10X,'D2O PROPERTIES'//,6X,'A. Saturation tables'/6X      ,'B. "
             "Superheated/subcooled table',//,' Select (A/B): [',A1,'] ',$)",
             {"A"});
       },
       "\r\n         D2O PROPERTIES\r\n\r\n     A. Saturation tables\r\n"
       "     B. Superheated/subcooled table\r\n\r\nSelect (A/B): [A] "},
      {"nested groups with repeat counts",
       [] {
         WRITEF("(1X,2(F4.1,2(1X,'a')),'b')", {1.0f, 2.0f});
       },
       " 1.0 a a 2.0 a ab"},
      {"a repeated data descriptor serves the next items",
       [] {
         WRITEF("(1X,2F5.1,'|')", {1.0f, -2.0f});
       },
       "  1.0 -2.0|"},
      {"after the last item the write stops at the next data descriptor",
       [] { WRITEF("(1X,'a',F4.1,'b',F4.1,'c')", {1.0f}); }, "a 1.0b"},
      {"without items the write stops at the first data descriptor",
       [] { WRITEF("(' a',2F4.1,'b')"); }, "a"},
      {"A without width, Aw wider and narrower than the text",
       [] {
         WRITEF("(1X,A,'|',A5,'|',A2)", {"abc", "abc", "abc"});
       },
       "abc|  abc|ab"},
      {"doubled quotes stand for one quote", [] { WRITEF("(' it''s ''q''')"); }, "it's 'q'"},
      {"lower case, blanks inside numbers, no commas, text after the final )",
       [] {
         WRITEF("( 1 x' a'f 6 . 2 a 3) ignored 'unclosed", {2.5f, "xyz"});
       },
       " a  2.50xyz"},
      {"nX adds n blanks, X one", [] { WRITEF("(' a',3X,'b',X,'c')"); }, "a   b c"},
      {"$ leaves the line open and the next record goes on it",
       [] {
         WRITEF("(' Hello',$)");
         WRITEF("(' World')");
       },
       "Hello World"},
      {"anything after $ is never looked at", [] { WRITEF("(' a',$,'b')"); }, "a"},
      {"an empty record at program start sends nothing, later one line break",
       [] {
         WRITEF("()");
         WRITEF("()");
       },
       "\r\n"},
      {"an empty record on an open line only completes it",
       [] {
         WRITEF("(' a',$)");
         WRITEF("()");
         WRITEF("(' b')");
       },
       "a\r\nb"},
      {"a record of 131 characters is sent in two pieces without a line break",
       [] {
         WRITEF("(' ',10(13('x')))");
         WRITEF("(' y')");
       },
       std::string(130, 'x') + "\r\ny"},
  };
  for (const DialogueCase& c : cases) expect_bytes(c);
}

TEST(FormattedWrite, SendsLineBreaksByCarriageControl) {
  const DialogueCase cases[] = {
      {"a record after a normal record starts with CR LF",
       [] {
         WRITEF("(' a')");
         WRITEF("(' b')");
       },
       "a\r\nb"},
      {"// and text after a normal record: two blank lines",
       [] {
         WRITEF("(' a')");
         WRITEF("(//' b')");
       },
       "a\r\n\r\n\r\nb"},
      {"// and text after a read: two blank lines",
       [] {
         WRITEF("(' q',$)");
         read_answer();
         WRITEF("(//' b')");
       },
       "q\r\n\r\nb", "x\n"},
      {"/ and text after a normal record: one blank line",
       [] {
         WRITEF("(' a')");
         WRITEF("(/' b')");
       },
       "a\r\n\r\nb"},
      {"/ and text after a read: one blank line",
       [] {
         WRITEF("(' q',$)");
         read_answer();
         WRITEF("(/' b')");
       },
       "q\r\nb", "x\n"},
      {"after a $ prompt and a read the next record sends no line break",
       [] {
         WRITEF("(' q',$)");
         read_answer();
         WRITEF("(' b')");
       },
       "qb", "x\n"},
      {"a read after a completed record first ends its line",
       [] {
         WRITEF("(' q')");
         read_answer();
         WRITEF("(' b')");
       },
       "q\r\nb", "x\n"},
      {"a row without a leading blank: its first character is carriage control",
       [] {
         WRITEF("(' h')");
         WRITEF("(F7.2,F12.7)", {150.0f, 0.0009827f});
       },
       "h\r\n150.00    .0009827"},
      {"\"0\" after a write: a blank line first",
       [] {
         WRITEF("(' a')");
         WRITEF("('0b')");
       },
       "a\r\n\n"
       "b"},
      {"\"0\" at program start: one line break", [] { WRITEF("('0b')"); }, "\r\nb"},
      {"\"+\": carriage return alone",
       [] {
         WRITEF("(' a')");
         WRITEF("('+b')");
       },
       "a\rb"},
      {"\"1\": new page",
       [] {
         WRITEF("(' a')");
         WRITEF("('1b')");
       },
       "a\r\n\f\b \rb"},
      {"\"1\" at program start: new page as well", [] { WRITEF("('1b')"); }, "\r\n\f\b \rb"},
      {"any other character: a line break, the character not shown",
       [] {
         WRITEF("(' a')");
         WRITEF("('Qb')");
       },
       "a\r\nb"},
      {"on an open line the first character is ordinary text",
       [] {
         WRITEF("(' a',$)");
         WRITEF("('0b')");
       },
       "a0b"},
  };
  for (const DialogueCase& c : cases) expect_bytes(c);
}

// The saturation temperature of the heading, failing the way the saturation curve does: its
// diagnostic, then the fatal report.
float failing_saturation(const void*) {
  WRITEF("(/' *** TEMP.',F9.2,' DEG. K OUT OF RANGE IN PSD2O ***'/)", {1073.5f});
  console::FATAL(2105, "LN of non-positive argument ", 0);
}

// A deferred value that writes a record and then returns normally.
float chatty_value(const void*) {
  WRITEF("(' note')");
  return 1.5f;
}

// A deferred value whose computation divides by zero.
float dividing_value(const void* zero) {
  using extended::Extended;
  return static_cast<float>(Extended(1.0f) / Extended(*static_cast<const float*>(zero)));
}

constexpr const char* kHeading =
    "(//,6X,'LIQUID AND VAPOUR TABLE OF PROPERTIES FOR D2O',/    /,' PRESSURE =',F9.2,' KPa,    "
    "SAT. TEMP. =',F7.2,' DEG C',/      ,'  DEG.C   V, m3/Kg      H, KJ/Kg    U, KJ/Kg   S, "
    "KJ/(KgK)')";

TEST(FormattedWrite, ComputesDeferredItemsWhenReached) {
  {
    // After a read: the records ended before the deferred value stay, the pending pressure
    // line is never sent, the diagnostic and the report follow.
    ConsoleSession session("5\n");
    read_answer();
    const auto exit = fatal_exit_of([] {
      WRITEF(kHeading, {1000.0f, Item::deferred(failing_saturation, nullptr)});
    });
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(exit->code, 2105);
    EXPECT_EQ(visible(session.output()),
              visible("\r\n\r\n     LIQUID AND VAPOUR TABLE OF PROPERTIES FOR D2O\r\n\r\n\r\n"
                      "*** TEMP.  1073.50 DEG. K OUT OF RANGE IN PSD2O ***\r\n"));
  }
  {
    // A nested write that returns discards the pending record; the outer write goes on.
    ConsoleSession session;
    WRITEF("(' a',F4.1,' b',F4.1,' c')", {1.0f, Item::deferred(chatty_value, nullptr)});
    EXPECT_EQ(visible(session.output()), visible("note\r\n1.5 c"));
  }
  {
    // A floating-point condition raised by the computation ends the run before the record.
    ConsoleSession session;
    static const float zero = 0.0f;
    const auto exit = fatal_exit_of([] {
      WRITEF("(' a',F4.1,' b',F4.1)", {1.0f, Item::deferred(dividing_value, &zero)});
    });
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(exit->code, 2100);
    EXPECT_EQ(session.output(), "");
  }
}

TEST(FormattedWrite, PendingFloatingPointConditionEndsTheRunBeforeOutput) {
  ConsoleSession session;
  // The product is finite in extended precision; its rounding to 32 bits overflows.
  const float product = static_cast<float>(extended::Extended(3e38f) * extended::Extended(10.0f));
  (void)product;
  const auto exit = fatal_exit_of([] { WRITEF("(' a')"); });
  ASSERT_TRUE(exit.has_value());
  EXPECT_EQ(exit->code, 2101);
  EXPECT_EQ(session.output(), "");
}

}  // namespace
