// Threads that do console work and end, many of them one after the other, as the row workers of
// a table do: each holds a ThreadConsole for its life, and its console resources (the compiled
// formats, the standard streams' buffers) end with it without touching another thread's memory.
// Where a thread's end freed its thread-local storage before running the destructors of its
// thread_local objects (MinGW), a few hundred such ends crashed the process.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "console/console.h"
#include "console/console_state.h"
#include "console/guard.h"

namespace {

TEST(ThreadConsole, ThreadsEndingAfterConsoleWorkLeaveTheOthersIntact) {
  constexpr int kRounds = 64;
  constexpr int kThreads = 4;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::string> written(kThreads);
    std::vector<std::thread> threads;
    for (int k = 0; k < kThreads; ++k) {
      threads.emplace_back([&written, k] {
        const console::ThreadConsole console;
        const console::Guard guard;
        console::WRITEF("(F8.2,A)", {static_cast<float>(k) + 0.25f, " row"});
        written[static_cast<std::size_t>(k)] = guard.captured();
      });
    }
    for (std::thread& thread : threads) thread.join();
    // F8.2 without its first character, the carriage control, and no leading zero; the
    // record's line end comes with the next record.
    for (int k = 0; k < kThreads; ++k)
      ASSERT_EQ(written[static_cast<std::size_t>(k)],
                k == 0 ? std::string("    .25 row") : "   " + std::to_string(k) + ".25 row")
          << "round " << round << ", thread " << k;
  }
}

}  // namespace
