// The default byte sink and source of a thread: standard output and standard input.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "console/console.h"
#include "console/descriptor_io.h"
#include "console/fatal.h"

namespace console {

// Standard output, collected in a large buffer (allocated at the first byte) and written with
// write(2) in large blocks; what is left is written when the thread ends.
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
  int get() override;

 private:
  char buffer_[4096];
  std::size_t next_ = 0;
  std::size_t length_ = 0;
};

}  // namespace console
