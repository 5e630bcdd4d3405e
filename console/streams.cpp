// The default byte sink and source (standard output and standard input) and the per-thread
// seams that replace them.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "console/console.h"
#include "console/console_state.h"
#include "console/descriptor_io.h"
#include "console/fatal.h"

namespace console {
namespace {

// Standard output, collected in a large buffer and written with write(2) in large blocks.
class StandardOutput final : public ByteSink {
 public:
  ~StandardOutput() override { flush(); }

  void put(std::string_view bytes) override {
    if (!buffer_) buffer_ = std::make_unique<char[]>(kCapacity);
    while (!bytes.empty()) {
      if (length_ == kCapacity) flush();
      const std::size_t taken = std::min(bytes.size(), kCapacity - length_);
      std::memcpy(buffer_.get() + length_, bytes.data(), taken);
      length_ += taken;
      bytes.remove_prefix(taken);
    }
  }

  // Writes the whole buffer, waiting while standard output would block. A write that fails ends
  // the run through OUTPUT_LOST.
  void flush() override {
    const int error = write_fully(STDOUT_FILENO, {buffer_.get(), length_});
    length_ = 0;
    if (error != 0) OUTPUT_LOST(error);
  }

 private:
  static constexpr std::size_t kCapacity = 64 * 1024;
  std::unique_ptr<char[]> buffer_;
  std::size_t length_ = 0;
};

// Standard input, read with read(2) into a buffer, waiting while no data has arrived; a read
// error counts as the end of input.
class StandardInput final : public ByteSource {
 public:
  int get() override {
    if (next_ == length_) {
      const long n = read_waiting(STDIN_FILENO, buffer_, sizeof buffer_);
      if (n <= 0) return -1;
      next_ = 0;
      length_ = static_cast<std::size_t>(n);
    }
    return static_cast<unsigned char>(buffer_[next_++]);
  }

 private:
  char buffer_[4096];
  std::size_t next_ = 0;
  std::size_t length_ = 0;
};

// The calling thread's default sink and source.
ByteSink& standard_output() {
  thread_local StandardOutput sink;
  return sink;
}
ByteSource& standard_input() {
  thread_local StandardInput source;
  return source;
}

}  // namespace

ByteSink* set_byte_sink(ByteSink* sink) {
  ByteSink* previous = console_state.sink;
  if (previous != sink) flush_output();
  console_state.sink = sink;
  return previous;
}

ByteSource* set_byte_source(ByteSource* source) {
  ByteSource* previous = console_state.source;
  console_state.source = source;
  console_state.input_ended = false;
  return previous;
}

ByteSink& byte_sink() {
  return console_state.sink ? *console_state.sink : standard_output();
}

ByteSource& byte_source() {
  return console_state.source ? *console_state.source : standard_input();
}

void flush_output() {
  byte_sink().flush();
}

}  // namespace console
