// The output of one table: a large buffer in front of a file descriptor, so that rows are
// formatted in place and reach the output in big blocks.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <system_error>

namespace cli {

// The output could not be written: code() is the errno of the failed write (EPIPE when the
// reader has gone away). Thrown by OutputBuffer as soon as a write fails, so that the rest of
// the table is not computed.
class OutputFailure : public std::system_error {
 public:
  explicit OutputFailure(int error) : std::system_error(error, std::generic_category()) {}
};

class OutputBuffer {
 public:
  // Writes to the file descriptor fd, which stays owned by the caller.
  explicit OutputBuffer(int fd);
  // A buffer in memory only, for text taken from it by text() and clear(); holds kCapacity
  // bytes (a flush fails).
  OutputBuffer();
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

  // Sends the buffered bytes to the output, waiting while it would block; throws OutputFailure
  // if a write fails.
  void flush();

  // The bytes buffered and not yet sent, and their removal.
  std::string_view text() const { return {data_.get(), used_}; }
  void clear() { used_ = 0; }

  static constexpr std::size_t kCapacity = 1 << 20;

 private:
  int fd_;
  std::unique_ptr<char[]> data_;
  std::size_t used_ = 0;
};

}  // namespace cli
