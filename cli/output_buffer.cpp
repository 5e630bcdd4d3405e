#include "cli/output_buffer.h"

#include <algorithm>
#include <cstring>

namespace cli {

OutputBuffer::OutputBuffer(std::FILE* out) : out_(out), data_(new char[kCapacity]) {}

void OutputBuffer::append(std::string_view text) {
  while (!text.empty()) {
    const std::size_t n = std::min(text.size(), kCapacity);
    char* p = reserve(n);
    std::memcpy(p, text.data(), n);
    commit(p + n);
    text.remove_prefix(n);
  }
}

bool OutputBuffer::flush() {
  if (used_ > 0) std::fwrite(data_.get(), 1, used_, out_);
  used_ = 0;
  return std::fflush(out_) == 0 && !std::ferror(out_);
}

}  // namespace cli
