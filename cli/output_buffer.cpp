#include "cli/output_buffer.h"

#include <algorithm>
#include <cstring>

#include "platform/descriptor_io.h"

namespace cli {

OutputBuffer::OutputBuffer(int fd) : fd_(fd), data_(new char[kCapacity]) {}

OutputBuffer::OutputBuffer() : OutputBuffer(-1) {}

void OutputBuffer::append(std::string_view text) {
  while (!text.empty()) {
    const std::size_t n = std::min(text.size(), kCapacity);
    char* p = reserve(n);
    std::memcpy(p, text.data(), n);
    commit(p + n);
    text.remove_prefix(n);
  }
}

void OutputBuffer::flush() {
  const int error = platform::write_fully(fd_, {data_.get(), used_});
  used_ = 0;
  if (error != 0) throw OutputFailure(error);
}

}  // namespace cli
