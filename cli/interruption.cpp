#include "cli/interruption.h"

#include <atomic>
#include <csignal>
#include <cstdlib>

#if !defined(_WIN32)
#include <signal.h>
#endif

namespace cli {
namespace {

// The first signal caught; set by the handler, read by the writing thread.
std::atomic<int> caught{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler stores the signal lock-free");

#if defined(SIGHUP)
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
#else
constexpr int kSignals[] = {SIGINT, SIGTERM};
#endif

// The handler: remembers the first signal. The signal's own default action is back already
// (SA_RESETHAND; Windows always puts it back before the handler runs).
extern "C" void remember(int signal) {
  int none = 0;
  caught.compare_exchange_strong(none, signal);
}

}  // namespace

void catch_interruptions() {
  for (const int signal : kSignals) {
#if defined(_WIN32)
    std::signal(signal, remember);
#else
    // Writes under way go on (SA_RESTART).
    struct sigaction action {};
    action.sa_handler = remember;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(signal, &action, nullptr);
#endif
  }
}

int interruption() {
  return caught.load(std::memory_order_relaxed);
}

const char* signal_name(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
#if defined(SIGHUP)
    case SIGHUP:
      return "SIGHUP";
#endif
    default:
      return "a signal";
  }
}

void end_by(int signal) {
#if !defined(_WIN32)
  std::signal(signal, SIG_DFL);
  std::raise(signal);
#endif
  std::_Exit(128 + signal);
}

}  // namespace cli
