// Whole writes and waiting reads on file descriptors, for standard output and standard input of
// the programs, which may be pipes or terminals left in non-blocking mode by whoever opened them.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Writes every byte of bytes to fd. A write that is interrupted is retried; a write that would
// block (EAGAIN, EWOULDBLOCK) waits with poll() until fd takes data again. Returns 0 when all is
// written, or the errno of the write that failed (EPIPE when the reader has gone away). Remembers
// nothing.
int write_fully(int fd, std::string_view bytes);

// Reads up to size bytes from fd into buffer. A read that is interrupted is retried; a read that
// would block waits with poll() until data or the end of the input arrives. Returns the number
// of bytes read, 0 at the end of the input, or -1 for a read error (errno tells which).
// Remembers nothing.
long read_waiting(int fd, char* buffer, std::size_t size);

}  // namespace platform
