// The output of one table: a large buffer in front of a stdio stream, so that rows are formatted
// in place and reach the stream in big blocks.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string_view>

namespace cli {

class OutputBuffer {
 public:
  // Writes to out, which stays owned by the caller.
  explicit OutputBuffer(std::FILE* out);
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // Room for at least n more bytes (n at most kCapacity); write them from the returned pointer
  // and hand the end back to commit.
  char* reserve(std::size_t n) {
    if (kCapacity - used_ < n) flush();
    return data_.get() + used_;
  }
  void commit(char* end) { used_ = static_cast<std::size_t>(end - data_.get()); }

  void append(std::string_view text);
  void append(char c) {
    char* p = reserve(1);
    *p = c;
    commit(p + 1);
  }

  // Sends the buffered bytes to the stream and flushes it; false if the stream has failed.
  bool flush();

  static constexpr std::size_t kCapacity = 1 << 20;

 private:
  std::FILE* out_;
  std::unique_ptr<char[]> data_;
  std::size_t used_ = 0;
};

}  // namespace cli
