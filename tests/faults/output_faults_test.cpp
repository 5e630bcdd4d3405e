// Standard output that fails, as the operating system makes it fail: the full device, a closed
// descriptor, a pipe whose reader leaves early, and a non-blocking pipe read slowly. Output is
// written completely or its failure is reported: one line on standard error naming the error
// and exit status 1; a reader that has gone away ends the program quietly and at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"

namespace {

using namespace std::chrono_literals;

const std::string kD2o = D2O_PROGRAM;
const std::string kD2oTable = D2O_TABLE;

// A short dialogue: one small saturation table, then the end of the run.
const std::string kShortDialogue = "a\nt\n20\n40\n10\nn\n";
// The full temperature-based saturation table, from 4 to 370 deg C by 0.01 (2.9 MB).
const std::string kFullTemperatureTable = "a\nt\n4\n370\n0.01\nn\n";
// The pressure-based saturation table from 1 to 21000 kPa by 0.01 kPa: 2.1 million rows,
// 170 MB, many seconds of computing, three times over.
const std::string kHugeDialogue =
    "a\np\n1\n21000\n0.01\ny\na\np\n1\n21000\n0.01\ny\na\np\n1\n21000\n0.01\nn\n";
// The same table from d2o-table, with the formulations side by side.
const std::vector<std::string> kHugeTable = {"saturation-p",  "1",      "21000", "0.01",
                                             "--formulation", "compare"};

// One program with its command line and its standard input.
struct Program {
  std::string path;
  std::vector<std::string> args;
  std::string input;
};
const Program kD2oShort{kD2o, {}, kShortDialogue};
const Program kTableShort{kD2oTable, {"saturation-t", "20", "40", "10"}, ""};

// What became of a run: its ending (empty when it outlived the time limit) and its standard
// error.
struct Outcome {
  std::optional<Ending> ending;
  std::string err;
};

// Runs program with standard output on out (or closed), standard error collected.
Outcome run_with_output(const Program& program, int out, PipeSignal pipe_signal,
                        std::chrono::milliseconds limit = 10s) {
  const int in = temporary_file(program.input);
  const int err = temporary_file();
  const pid_t pid = start_program(program.path, program.args, {in, out, err}, pipe_signal);
  close(in);
  Outcome outcome{wait_for(pid, limit), content_of(err)};
  close(err);
  return outcome;
}

struct FailingOutputCase {
  const char* name;
  Program program;
  const char* device;  // standard output; nullptr: closed
  std::string err;
};
void PrintTo(const FailingOutputCase& c, std::ostream* os) {
  *os << c.name;
}

const FailingOutputCase kFailingOutputCases[] = {
    {"d2o_full_device", kD2oShort, "/dev/full", "d2o: write error: No space left on device\n"},
    {"d2o_closed", kD2oShort, nullptr, "d2o: write error: Bad file descriptor\n"},
    {"d2o_full_device_at_the_first_prompt",
     {kD2o, {}, kHugeDialogue},
     "/dev/full",
     "d2o: write error: No space left on device\n"},
    {"d2o_table_full_device", kTableShort, "/dev/full",
     "d2o-table: cannot write standard output: No space left on device\n"},
    {"d2o_table_closed", kTableShort, nullptr,
     "d2o-table: cannot write standard output: Bad file descriptor\n"},
    {"d2o_table_full_device_at_the_first_block",
     {kD2oTable, kHugeTable, ""},
     "/dev/full",
     "d2o-table: cannot write standard output: No space left on device\n"},
    {"d2o_table_help_full_device",
     {kD2oTable, {"--help"}, ""},
     "/dev/full",
     "d2o-table: cannot write standard output: No space left on device\n"},
    {"d2o_table_version_closed",
     {kD2oTable, {"--version"}, ""},
     nullptr,
     "d2o-table: cannot write standard output: Bad file descriptor\n"},
    {"d2o_table_output_file_on_full_device",
     {kD2oTable, {"saturation-t", "20", "40", "10", "-o", "/dev/full"}, ""},
     "/dev/null",
     "d2o-table: cannot write /dev/full: No space left on device\n"},
};

class FailingOutputTest : public testing::TestWithParam<FailingOutputCase> {};

TEST_P(FailingOutputTest, NamesTheErrorAndExitsWithOne) {
  const FailingOutputCase& c = GetParam();
  const int out = c.device ? open(c.device, O_WRONLY | O_CLOEXEC) : kClosed;
  ASSERT_TRUE(!c.device || out >= 0) << c.device;
  const Outcome outcome = run_with_output(c.program, out, PipeSignal::default_action);
  if (out != kClosed) close(out);
  ASSERT_TRUE(outcome.ending) << "still writing after 10 s";
  EXPECT_EQ(outcome.ending->exit_status, 1);
  EXPECT_EQ(outcome.err, c.err);
}

INSTANTIATE_TEST_SUITE_P(Outputs, FailingOutputTest, testing::ValuesIn(kFailingOutputCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReaderLeavesCase {
  const char* name;
  Program program;
  PipeSignal pipe_signal;
};
void PrintTo(const ReaderLeavesCase& c, std::ostream* os) {
  *os << c.name;
}

const ReaderLeavesCase kReaderLeavesCases[] = {
    {"d2o_pipe_signal", {kD2o, {}, kHugeDialogue}, PipeSignal::default_action},
    {"d2o_pipe_signal_ignored", {kD2o, {}, kHugeDialogue}, PipeSignal::ignored},
    {"d2o_table_pipe_signal", {kD2oTable, kHugeTable, ""}, PipeSignal::default_action},
    {"d2o_table_pipe_signal_ignored", {kD2oTable, kHugeTable, ""}, PipeSignal::ignored},
};

class ReaderLeavesTest : public testing::TestWithParam<ReaderLeavesCase> {};

// The reader takes the first 100 bytes and closes the pipe. Computing the rest of the tables
// would take far longer than the time allowed; the program must end at its next write instead,
// with no message: killed by SIGPIPE, or, with the signal ignored, exit status 1.
TEST_P(ReaderLeavesTest, EndsQuietlyAtTheNextWrite) {
  const ReaderLeavesCase& c = GetParam();
  const Pipe pipe = make_pipe();
  const int in = temporary_file(c.program.input);
  const int err = temporary_file();
  const pid_t pid =
      start_program(c.program.path, c.program.args, {in, pipe.write_end, err}, c.pipe_signal);
  close(in);
  close(pipe.write_end);
  std::string first;
  char buffer[100];
  while (first.size() < sizeof buffer) {
    const ssize_t n = read(pipe.read_end, buffer, sizeof buffer - first.size());
    if (n <= 0) break;
    first.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipe.read_end);

  const std::optional<Ending> ending = wait_for(pid, 5s);
  const std::string errors = content_of(err);
  close(err);
  EXPECT_EQ(first.size(), 100u);
  ASSERT_TRUE(ending) << "still computing 5 s after its reader left";
  if (c.pipe_signal == PipeSignal::default_action) {
    EXPECT_EQ(ending->signal, SIGPIPE);
  } else {
    EXPECT_EQ(ending->exit_status, 1);
  }
  EXPECT_EQ(errors, "");
}

INSTANTIATE_TEST_SUITE_P(Pipes, ReaderLeavesTest, testing::ValuesIn(kReaderLeavesCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SlowReaderCase {
  const char* name;
  Program program;
};
void PrintTo(const SlowReaderCase& c, std::ostream* os) {
  *os << c.name;
}

const SlowReaderCase kSlowReaderCases[] = {
    {"d2o_full_temperature_table", {kD2o, {}, kFullTemperatureTable}},
    {"d2o_table_full_temperature_table", {kD2oTable, {"saturation-t", "3.8", "370", "0.01"}, ""}},
};

class SlowReaderTest : public testing::TestWithParam<SlowReaderCase> {};

// Standard output is a non-blocking pipe whose reader takes 4 KiB a millisecond, far slower than
// the program writes, so that the pipe is full again and again. Every byte must arrive: the same
// bytes as the program writes to a regular file.
TEST_P(SlowReaderTest, ReceivesEveryByte) {
  const SlowReaderCase& c = GetParam();
  const int file = temporary_file();
  const Outcome to_file = run_with_output(c.program, file, PipeSignal::default_action);
  const std::string expected = content_of(file);
  close(file);
  ASSERT_TRUE(to_file.ending);
  ASSERT_EQ(to_file.ending->exit_status, 0);
  ASSERT_GT(expected.size(), 2'000'000u);

  const Pipe pipe = make_pipe();
  make_non_blocking(pipe.write_end);
  const int in = temporary_file(c.program.input);
  const int err = temporary_file();
  const pid_t pid = start_program(c.program.path, c.program.args, {in, pipe.write_end, err},
                                  PipeSignal::default_action);
  close(in);
  close(pipe.write_end);
  std::string received;
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipe.read_end, buffer, sizeof buffer)) > 0) {
    received.append(buffer, static_cast<std::size_t>(n));
    std::this_thread::sleep_for(1ms);
  }
  close(pipe.read_end);
  const std::optional<Ending> ending = wait_for(pid, 10s);
  const std::string errors = content_of(err);
  close(err);

  ASSERT_TRUE(ending);
  EXPECT_EQ(ending->exit_status, 0);
  EXPECT_EQ(errors, "");
  EXPECT_EQ(received.size(), expected.size());
  EXPECT_TRUE(received == expected) << "the bytes differ";
}

INSTANTIATE_TEST_SUITE_P(Pipes, SlowReaderTest, testing::ValuesIn(kSlowReaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
