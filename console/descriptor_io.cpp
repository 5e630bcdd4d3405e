#include "console/descriptor_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace console {
namespace {

// True when the last call failed only because fd is non-blocking and not ready.
bool would_block() {
  return errno == EAGAIN || errno == EWOULDBLOCK;
}

// Waits until fd is ready for events (POLLIN or POLLOUT), or reports that it has an error or a
// hang-up, which the next read or write then names. Returns 0, or the errno of a failed poll().
int wait_until_ready(int fd, short events) {
  pollfd entry{fd, events, 0};
  while (::poll(&entry, 1, -1) < 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

int write_fully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (would_block()) {
      if (const int error = wait_until_ready(fd, POLLOUT)) return error;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

long read_waiting(int fd, char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd, buffer, size);
    if (n >= 0) return static_cast<long>(n);
    if (would_block()) {
      if (const int error = wait_until_ready(fd, POLLIN)) {
        errno = error;
        return -1;
      }
    } else if (errno != EINTR) {
      return -1;
    }
  }
}

}  // namespace console
