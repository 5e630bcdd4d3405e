// The console state of the calling thread, kept together in one place.
#pragma once

namespace console {

class ByteSink;
class ByteSource;
class OutputRecord;

// Which console operation came last.
enum class LastOp { none, write, read };

struct ConsoleState {
  // True when the last record sent was completed (its line break not yet sent) and after a line
  // was read; false while a record ended by "$" leaves the line open.
  bool line_done = true;
  LastOp last_op = LastOp::none;
  // The installed sink and source; nullptr means standard output and standard input.
  ByteSink* sink = nullptr;
  ByteSource* source = nullptr;
  // Set once the source has ended (end of input or a Ctrl-Z): nothing more is read from it.
  bool input_ended = false;
  // The pending record of the write in progress; a write started inside it discards it.
  OutputRecord* active_record = nullptr;
};

inline thread_local ConsoleState console_state;

// The calling thread's current source (standard input unless one is installed).
ByteSource& byte_source();

}  // namespace console
