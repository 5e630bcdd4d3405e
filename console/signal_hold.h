// Holding off the signals that end a process by default while its output is written.
#pragma once

#if !defined(_WIN32)
#include <signal.h>
#endif

namespace console {

// While an object lives, SIGINT, SIGTERM and SIGHUP are blocked in the calling thread; its end
// puts back the signal mask it found, exactly, so that a signal that came meanwhile is delivered
// then, with its disposition (by default the end of the process). It remembers that mask.
// SIGQUIT stays deliverable: it still ends a program whose reader has stopped reading. Windows has
// none of these signals, and nothing is held there.
class TerminationSignalHold {
 public:
  TerminationSignalHold();
  ~TerminationSignalHold();
  TerminationSignalHold(const TerminationSignalHold&) = delete;
  TerminationSignalHold& operator=(const TerminationSignalHold&) = delete;

#if !defined(_WIN32)
 private:
  sigset_t previous_;
#endif
};

}  // namespace console
