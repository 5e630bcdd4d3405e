#include "console/output_record.h"

#include <algorithm>
#include <cstring>

#include "console/console_state.h"

namespace console {

void OutputRecord::append(std::string_view chars) {
  while (!chars.empty()) {
    if (length_ == kCapacity) send_full_piece();
    const std::size_t taken = std::min(chars.size(), static_cast<std::size_t>(kCapacity - length_));
    std::memcpy(chars_ + length_, chars.data(), taken);
    length_ += static_cast<int>(taken);
    chars.remove_prefix(taken);
  }
}

void OutputRecord::append_many_blanks(int count) {
  while (count > 0) {
    if (length_ == kCapacity) send_full_piece();
    const int taken = std::min(count, kCapacity - length_);
    std::memset(chars_ + length_, ' ', static_cast<std::size_t>(taken));
    length_ += taken;
    count -= taken;
  }
}

void OutputRecord::end(RecordEnd how) {
  const int length = length_;
  length_ = 0;
  send_record(std::string_view(chars_, static_cast<std::size_t>(length)), how);
}

void OutputRecord::send_full_piece() {
  end(RecordEnd::open);
}

ActiveWrite::ActiveWrite(OutputRecord& record) : interrupted_(console_state.run.active_record) {
  if (interrupted_) interrupted_->discard();
  console_state.run.active_record = &record;
}

ActiveWrite::~ActiveWrite() {
  console_state.run.active_record = interrupted_;
}

}  // namespace console
