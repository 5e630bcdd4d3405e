// The default byte sink and source of a thread: standard output and standard input.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "console/console.h"

namespace console {

// Standard output, collected in a large buffer (allocated at the first byte) and written with
// write(2) in large blocks. A full buffer is written up to its last line end (LF), and the rest, a
// line not yet ended, stays for the next write; a line longer than the buffer is written as it
// comes. What is left is written when the thread ends. SIGINT, SIGTERM and SIGHUP are held off
// during each write, so that one of them never cuts a write short: the output a signal leaves is
// whole lines, plus the prompt flushed before a read.
class StandardOutput final : public ByteSink {
 public:
  static constexpr std::size_t kCapacity = 64 * 1024;

  // fd: standard output, or in the tests another descriptor.
  explicit StandardOutput(int fd = STDOUT_FILENO) : fd_(fd) {}
  ~StandardOutput() override { flush(); }

  void put(std::string_view bytes) override {
    if (!buffer_) buffer_ = std::make_unique<char[]>(kCapacity);
    while (!bytes.empty()) {
      if (length_ == kCapacity) write_whole_lines();
      const std::size_t taken = std::min(bytes.size(), kCapacity - length_);
      std::memcpy(buffer_.get() + length_, bytes.data(), taken);
      length_ += taken;
      bytes.remove_prefix(taken);
    }
  }

  // Writes the whole buffer, waiting while standard output would block. A write that fails ends
  // the run through OUTPUT_LOST.
  void flush() override { write_front(length_); }

 private:
  // Writes the full buffer up to its last line end, or all of it when it holds none.
  void write_whole_lines();
  // Writes the first count bytes held, with the terminating signals held off, and moves the rest
  // to the front. A write that fails drops everything held and ends the run through OUTPUT_LOST.
  void write_front(std::size_t count);

  int fd_;
  std::unique_ptr<char[]> buffer_;
  std::size_t length_ = 0;
};

// Standard input, read with read(2) into a buffer, waiting while no data has arrived; a read
// error counts as the end of input.
class StandardInput final : public ByteSource {
 public:
  int get() override;

 private:
  char buffer_[4096];
  std::size_t next_ = 0;
  std::size_t length_ = 0;
};

}  // namespace console
