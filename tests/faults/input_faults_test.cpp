// Standard input a non-blocking pipe fed slowly: a read that finds no data yet waits for it, and
// only the real end of the input ends the dialogue. Each golden dialogue, fed a byte at a time,
// must give its golden output exactly, as it does from a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "child_process.h"

namespace {

using namespace std::chrono_literals;

const std::string kGolden = D2O_GOLDEN_DIR;

class SlowInputTest : public testing::TestWithParam<const char*> {};

TEST_P(SlowInputTest, DialogueCompletesAsFromAFile) {
  const std::string name = GetParam();
  const std::string input = file_text(kGolden + "/" + name + ".in");
  const std::string expected = file_text(kGolden + "/" + name + ".out");

  const Pipe pipe = make_pipe();
  make_non_blocking(pipe.read_end);
  const int out = temporary_file();
  const int err = temporary_file();
  const pid_t pid = start_program(D2O_PROGRAM, {}, {pipe.read_end, out, err});
  close(pipe.read_end);
  for (const char byte : input) {
    std::this_thread::sleep_for(2ms);
    ASSERT_EQ(write(pipe.write_end, &byte, 1), 1) << "the program stopped reading";
  }
  close(pipe.write_end);
  const std::optional<Ending> ending = wait_for(pid, 10s);

  ASSERT_TRUE(ending);
  EXPECT_EQ(ending->exit_status, 0);
  EXPECT_EQ(content_of(err), "");
  EXPECT_EQ(content_of(out), expected);
  close(out);
  close(err);
}

INSTANTIATE_TEST_SUITE_P(GoldenDialogues, SlowInputTest,
                         testing::Values("extended-precision-rounding", "sat-pressure-eos-band",
                                         "sat-temperature-correlation-to-eos",
                                         "sat-temperature-first-pass",
                                         "single-phase-across-saturation"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

}  // namespace
