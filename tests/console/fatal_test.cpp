// The fatal seam of a library: with no handler installed, FATAL and ENDRUN throw instead of
// ending the process, and a fatal condition carries the cause its routine recorded only when it
// is the condition that cause was recorded for.
#include "console/fatal.h"

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/fpmath.h"

namespace {

using console::FatalCause;
namespace fatal = console::fatal;

class NullSink final : public console::ByteSink {
 public:
  void put(std::string_view) override {}
};

// Runs on the calling thread with no handlers and its console output discarded.
class FatalSeam : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_fatal_ = console::set_fatal_handler(nullptr);
    previous_end_ = console::set_end_handler(nullptr);
    previous_sink_ = console::set_byte_sink(&sink_);
    console::clear_fp_conditions();
  }
  void TearDown() override {
    console::set_fatal_handler(previous_fatal_);
    console::set_end_handler(previous_end_);
    console::set_byte_sink(previous_sink_);
    console::reset_console_state();
    console::record_fatal_cause({});
  }

 private:
  NullSink sink_;
  console::FatalHandler previous_fatal_ = nullptr;
  console::EndHandler previous_end_ = nullptr;
  console::ByteSink* previous_sink_ = nullptr;
};

TEST_F(FatalSeam, FatalThrowsTheConditionAndTheCauseRecordedForIt) {
  const FatalCause cause{1, {200.0f, 0.0f, 1.5f}, fatal::ln_of_non_positive.code};
  console::record_fatal_cause(cause);
  try {
    console::checked_log(extended::Extended(0));
    FAIL() << "checked_log(0) returned";
  } catch (const console::FatalError& error) {
    EXPECT_EQ(error.code(), fatal::ln_of_non_positive.code);
    EXPECT_EQ(error.message(), fatal::ln_of_non_positive.message);
    EXPECT_EQ(error.status(), fatal::ln_of_non_positive.status);
    EXPECT_EQ(error.cause().reason, 1);
    EXPECT_EQ(error.cause().values[0], 200.0f);
    EXPECT_EQ(error.cause().values[2], 1.5f);
  }
  // Taken: the next condition has no cause.
  try {
    console::FATAL(fatal::ln_of_non_positive);
  } catch (const console::FatalError& error) {
    EXPECT_EQ(error.cause().reason, 0);
  }
}

// A condition already pending is reported first; the cause was not recorded for it.
TEST_F(FatalSeam, ACauseIsDroppedWhenAnotherConditionIsReported) {
  console::record_fatal_cause({6, {600.0f, 20000.0f, 0.0f}, fatal::sqrt_of_negative.code});
  try {
    console::FATAL(fatal::real_divide_by_zero);
  } catch (const console::FatalError& error) {
    EXPECT_EQ(error.code(), fatal::real_divide_by_zero.code);
    EXPECT_EQ(error.cause().reason, 0);
  }
}

TEST_F(FatalSeam, EndrunThrowsRunEnded) {
  EXPECT_THROW(console::ENDRUN(), console::RunEnded);
}

}  // namespace
