// The console line discipline: how output records and input lines become bytes on the console.
//
// A line break is sent at the beginning of a line, never at its end, as the carriage-control
// character of the next record asks; a read after a completed record first ends its line.
#pragma once

#include <string_view>

namespace console {

struct InputLine;

// How a record ends: completed (at "/" or at the end of a write) or left open by "$".
enum class RecordEnd { completed, open };

// Sends one output record through the line discipline to the thread's sink: its first character
// is carriage control unless the line is still open. Updates LINEDONE and LASTOP.
void send_record(std::string_view record, RecordEnd end);

// Reads the next console line: flushes the output, ends a completed line first, and reads the
// line (ending the run at end of input or for an over-long line). Updates LINEDONE and LASTOP.
void read_console_line(InputLine& line);

}  // namespace console
