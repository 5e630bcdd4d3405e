#include "console/input_line.h"

#include "console/console.h"
#include "console/console_state.h"
#include "console/io_errors.h"

namespace console {
namespace {

constexpr int kEndOfInput = -1;
constexpr int kCtrlZ = 26;
constexpr int kNoByte = -2;

}  // namespace

void read_input_line(InputLine& line) {
  RunState& state = console_state.run;
  line.length = 0;
  if (state.input_ended) operation_error();
  ByteSource& source = byte_source();
  int byte = source.get();
  for (;;) {
    if (byte == '\n') return;
    if (byte == kEndOfInput || byte == kCtrlZ) {
      state.input_ended = true;
      if (line.length == 0) operation_error();
      return;
    }
    int next = kNoByte;
    if (byte == '\r') {
      next = source.get();
      if (next == '\n') return;
    }
    if (line.length == InputLine::kCapacity) data_format_error(fatal::line_too_long);
    line.chars[line.length++] = static_cast<char>(byte);
    byte = next != kNoByte ? next : source.get();
  }
}

}  // namespace console
