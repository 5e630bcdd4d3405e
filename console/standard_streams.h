// The default byte sink and source of a thread: standard output and standard input.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "console/console.h"

namespace console {

// Standard output, collected in a large buffer (allocated at the first byte) and written with
// write(2) in large blocks; what is left is written when the thread ends.
class StandardOutput final : public ByteSink {
 public:
  ~StandardOutput() override { flush(); }

  void put(std::string_view bytes) override;

  // Writes the whole buffer, waiting while standard output would block. A write that fails ends
  // the run through OUTPUT_LOST.
  void flush() override;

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
