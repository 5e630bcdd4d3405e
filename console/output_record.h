// The output record built by one write.
#pragma once

#include <cstring>
#include <string_view>

#include "console/line_discipline.h"

namespace console {

// The characters of the record being built. At most 128 are held at a time: when more come, the
// 128 held are sent as a piece that leaves the line open, and the record goes on in a new piece.
// Nothing reaches the byte sink before the record (or a full piece) is sent.
class OutputRecord {
 public:
  static constexpr int kCapacity = 128;

  void append(std::string_view chars);

  void append_blanks(int count) {
    // A short run that fits (the nX of a row): one fixed-size store of kShortRun blanks, of which
    // the first count join the record; the others lie beyond its length and are overwritten by
    // what comes next.
    if (count <= kShortRun && kCapacity - length_ >= kShortRun) {
      std::memcpy(chars_ + length_, kBlanks, kShortRun);
      length_ += count;
      return;
    }
    append_many_blanks(count);
  }

  // Room for the next count characters, to be written by the caller, when they fit in the
  // piece being held; nullptr (and nothing reserved) when they do not.
  char* room(int count) {
    if (count > kCapacity - length_) return nullptr;
    char* start = chars_ + length_;
    length_ += count;
    return start;
  }

  // Sends what is held through the line discipline and starts a new, empty record.
  void end(RecordEnd how);

  // Drops what is held: it is never sent.
  void discard() { length_ = 0; }

 private:
  static constexpr int kShortRun = 16;
  static constexpr char kBlanks[kShortRun + 1] = "                ";

  void append_many_blanks(int count);
  void send_full_piece();

  char chars_[kCapacity];
  int length_ = 0;
};

// Marks the record of the write in progress on this thread for as long as the write runs. A write
// started while another is in progress (a diagnostic written from inside a deferred item)
// discards the pending record of the interrupted write.
class ActiveWrite {
 public:
  explicit ActiveWrite(OutputRecord& record);
  ~ActiveWrite();
  ActiveWrite(const ActiveWrite&) = delete;
  ActiveWrite& operator=(const ActiveWrite&) = delete;

 private:
  OutputRecord* interrupted_;
};

}  // namespace console
