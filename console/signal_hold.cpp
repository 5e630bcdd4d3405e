#include "console/signal_hold.h"

#if !defined(_WIN32)
#include <pthread.h>
#endif

namespace console {

#if defined(_WIN32)
TerminationSignalHold::TerminationSignalHold() = default;
TerminationSignalHold::~TerminationSignalHold() = default;
#else
TerminationSignalHold::TerminationSignalHold() {
  sigset_t held;
  sigemptyset(&held);
  sigaddset(&held, SIGINT);
  sigaddset(&held, SIGTERM);
  sigaddset(&held, SIGHUP);
  pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

TerminationSignalHold::~TerminationSignalHold() {
  pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}
#endif

}  // namespace console
