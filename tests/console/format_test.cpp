// Compiling format texts: the grammar, its errors, the cache, and formats that do not fit their
// items.
#include "console/format.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console_session.h"

namespace {

using console::WRITEF;
using console_test::ConsoleSession;
using console_test::fatal_exit_of;
using console_test::visible;

// Every format text of the program.
constexpr const char* kProgramFormats[] = {
    "(/,10X,'D2O PROPERTIES'//,6X,'A. Saturation tables'/6X      ,'B. Superheated/subcooled "
    "table',//,' Select (A/B): [',A1,'] ',$)",
    "(A1)",
    "(' Temperature or Pressure-based (T/P): [',A1,'] ',$)",
    "(/,' Another (Y/N)? [Y] ',$)",
    "(1X,'Initial ',A13,': ',$)",
    "(1X,'  Final ',A13,': ',$)",
    "(F9.0)",
    "(1X,'   Step ',A13,': ',$)",
    "(//,20X,'SATURATION TABLE FOR D2O BASED ON TEMPERATURE'/ /,'  DEG.C   Psat(KPa)      Vf "
    "(m3/Kg)  Vg        Hf (KJ/Kg) Hg'  ,'      Uf (KJ/Kg) Ug')",
    "(1X,F7.2,1X,F9.3,3X,F9.7,F12.6,2(3X,F7.2,3X,F6.1))",
    "(//,20X,'SATURATION TABLE FOR D2O BASED ON PRESSURE',//  ,'  P(KPa)   Tsat (C)      Vf "
    "(m3/Kg)  Vg        Hf (KJ/Kg) Hg'   ,'      Uf (KJ/Kg) Ug')",
    "(/,' Enter pressure (KPa): ',$)",
    "(//,6X,'LIQUID AND VAPOUR TABLE OF PROPERTIES FOR D2O',/    /,' PRESSURE =',F9.2,' KPa,    "
    "SAT. TEMP. =',F7.2,' DEG C',/      ,'  DEG.C   V, m3/Kg      H, KJ/Kg    U, KJ/Kg   S, "
    "KJ/(KgK)')",
    "(F7.2,F12.7,2F12.1,F12.4)",
    "(/' *** TEMP.',F9.2,' DEG. K OUT OF RANGE IN PSD2O ***'/)",
    "(/' *** NO GUESS IN RHOD2O SUBR ***  P(KPa),T(K)=')",
};

TEST(FormatCompiler, CompilesEveryProgramFormatOnceByText) {
  ConsoleSession session;
  for (const char* text : kProgramFormats) {
    const auto exit = fatal_exit_of([text] { console::cached_format(text); });
    EXPECT_FALSE(exit.has_value()) << visible(text);
    // The same text from another buffer finds the same compiled form.
    const std::string copy(text);
    EXPECT_EQ(&console::cached_format(copy), &console::cached_format(text)) << visible(text);
  }
}

TEST(FormatCompiler, RejectsTextsThatBreakTheGrammar) {
  const char* const broken[] = {
      "",       "1X",       "(",          "(1X",      "('abc)",  "(F7)",    "(F7.)",
      "(F.2)",  "(F0.2)",   "(A0)",       "(0X)",     "(0F7.2)", "(2/)",    "(2$)",
      "(2'a')", "(,1X)",    "(1X,)",      "(1X,,1X)", "(I5)",    "(E12.4)", "(3)",
      "(2(1X)", "(F256.1)", "(5H hello)", "(\"a\")",
  };
  ConsoleSession session;
  for (const char* text : broken) {
    const auto exit = fatal_exit_of([text] { console::compile_format(text); });
    ASSERT_TRUE(exit.has_value()) << visible(text);
    EXPECT_EQ(exit->code, 1236) << visible(text);
    EXPECT_EQ(exit->message, "Data format error in file USER");
    EXPECT_EQ(exit->status, 14);
  }
  // Anything after the final ")" is ignored.
  EXPECT_FALSE(fatal_exit_of([] { console::compile_format("(1X,F7.2))('"); }).has_value());
  const std::string deepest = std::string(16, '(') + "(1X" + std::string(17, ')');
  EXPECT_FALSE(fatal_exit_of([&] { console::compile_format(deepest); }).has_value());
  const std::string too_deep = "(" + deepest + ")";
  EXPECT_TRUE(fatal_exit_of([&] { console::compile_format(too_deep); }).has_value());
}

TEST(FormattedWrite, RejectsItemsTheFormatDoesNotFit) {
  struct Misfit {
    const char* what;
    void (*write)();
  };
  const Misfit misfits[] = {
      {"a text met by F", [] { WRITEF("(F7.2)", {"abc"}); }},
      {"a float met by A", [] { WRITEF("(A5)", {1.0f}); }},
      {"more items than data descriptors",
       [] {
         WRITEF("(F7.2)", {1.0f, 2.0f});
       }},
      {"an item after $", [] { WRITEF("(' a',$,F7.2)", {1.0f}); }},
  };
  for (const Misfit& misfit : misfits) {
    ConsoleSession session;
    const auto exit = fatal_exit_of(misfit.write);
    ASSERT_TRUE(exit.has_value()) << misfit.what;
    EXPECT_EQ(exit->code, 1236) << misfit.what;
    EXPECT_EQ(session.output(), "") << misfit.what;
  }
}

}  // namespace
