#include "console/line_discipline.h"

#include "console/console.h"
#include "console/console_state.h"
#include "console/input_line.h"

namespace console {
namespace {

// The bytes that start a new line for the carriage-control character c.
std::string_view line_start(char c) {
  switch (c) {
    case '+':
      return "\r";  // overprint the current line
    case '0':
      return "\r\n\n";  // one blank line first
    case '1':
      return "\r\n\f\b \r";  // new page
    default:
      return "\r\n";
  }
}

}  // namespace

void send_record(std::string_view record, RecordEnd end) {
  RunState& state = console_state.run;
  ByteSink& sink = byte_sink();
  if (state.line_done) {
    const char control = record.empty() ? ' ' : record.front();  // an empty record gets a blank
    if (!record.empty()) record.remove_prefix(1);
    if (state.last_op != LastOp::write) {
      // Right after a read (or at program start) the cursor already stands at a line start.
      if (control == '0') {
        sink.put("\r\n");
      } else if (control != ' ') {
        sink.put(line_start(control));
      }
    } else {
      sink.put(line_start(control));
    }
  }
  if (!record.empty()) sink.put(record);
  state.last_op = LastOp::write;
  state.line_done = end == RecordEnd::completed;
}

void read_console_line(InputLine& line) {
  RunState& state = console_state.run;
  if (state.last_op == LastOp::write && state.line_done) byte_sink().put("\r\n");
  flush_output();
  read_input_line(line);
  state.line_done = true;
  state.last_op = LastOp::read;
}

bool last_op_was_read() {
  return console_state.run.last_op == LastOp::read;
}

}  // namespace console
