#include "platform/descriptor_io.h"

#if defined(_WIN32)
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

#include <cerrno>

namespace platform {
namespace {

// True when the last call failed only because fd is non-blocking and not ready.
bool would_block() {
  return errno == EAGAIN || errno == EWOULDBLOCK;
}

enum class Readiness { readable, writable };

#if defined(_WIN32)
// The standard streams of a Windows process block: a read or write that would block does not
// happen there, and none is waited for.
int wait_until_ready(int, Readiness) {
  return EAGAIN;
}
#else
// Waits until fd is readable or writable, or reports that it has an error or a hang-up, which
// the next read or write then names. Returns 0, or the errno of a failed poll().
int wait_until_ready(int fd, Readiness readiness) {
  pollfd entry{fd, static_cast<short>(readiness == Readiness::readable ? POLLIN : POLLOUT), 0};
  while (::poll(&entry, 1, -1) < 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}
#endif

}  // namespace

int write_fully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto n = ::write(fd, bytes.data(), bytes.size());
    if (n >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (would_block()) {
      if (const int error = wait_until_ready(fd, Readiness::writable)) return error;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

long read_waiting(int fd, char* buffer, std::size_t size) {
  for (;;) {
    const auto n = ::read(fd, buffer, size);
    if (n >= 0) return static_cast<long>(n);
    if (would_block()) {
      if (const int error = wait_until_ready(fd, Readiness::readable)) {
        errno = error;
        return -1;
      }
    } else if (errno != EINTR) {
      return -1;
    }
  }
}

}  // namespace platform
