// The console state of a thread is one object: reset_console_state puts all of it back to program
// start, and a guard starts a fresh run and puts the whole previous run back, the open line of a
// "$" prompt included.
#include "console/guard.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/fatal.h"
#include "console_session.h"

namespace {

using console_test::ConsoleSession;
using console_test::visible;

class NullSink final : public console::ByteSink {
 public:
  void put(std::string_view) override {}
};

[[noreturn]] void fatal_handler(std::uint16_t, std::string_view, std::uint16_t) {
  throw 1;
}
void end_handler() {}
void output_lost_handler(int) {}

TEST(ConsoleState, ResetPutsEveryPartOfTheRunBackToProgramStart) {
  NullSink sink;
  console_test::StringSource source("x\n");
  console::set_byte_sink(&sink);
  console::set_byte_source(&source);
  console::set_fatal_handler(&fatal_handler);
  console::set_end_handler(&end_handler);
  console::set_output_lost_handler(&output_lost_handler);
  console::record_fatal_cause({6, {500.0f, 100.0f, 0.0f}, 2104});
  char answer = ' ';
  console::READF("(A1)", {answer});
  ASSERT_TRUE(console::last_op_was_read());

  console::reset_console_state();

  EXPECT_FALSE(console::last_op_was_read());
  EXPECT_EQ(console::set_byte_sink(nullptr), nullptr);
  EXPECT_EQ(console::set_byte_source(nullptr), nullptr);
  EXPECT_EQ(console::set_fatal_handler(nullptr), nullptr);
  EXPECT_EQ(console::set_end_handler(nullptr), nullptr);
  EXPECT_EQ(console::set_output_lost_handler(nullptr), nullptr);
  EXPECT_EQ(console::take_fatal_cause(2104).reason, 0);
}

TEST(ConsoleState, AGuardPutsBackTheRunItInterrupted) {
  ConsoleSession session("n\n");
  console::WRITEF("(' Another (Y/N)? [Y] ',$)");
  {
    const console::Guard guard;
    console::WRITEF("(' inner')");
    EXPECT_EQ(visible(guard.captured()), visible("inner"));
    // FATAL throws inside the guard, whatever the interrupted run had installed.
    EXPECT_THROW(console::FATAL(console::fatal::sqrt_of_negative), console::FatalError);
  }
  // Back on the open prompt line: the answer is read from the session's input after it.
  char answer = ' ';
  console::READF("(A1)", {answer});
  EXPECT_EQ(answer, 'n');
  console::WRITEF("(' next')");
  EXPECT_EQ(visible(session.output()), visible("Another (Y/N)? [Y] next"));
}

}  // namespace
