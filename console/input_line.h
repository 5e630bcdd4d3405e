// One line of console input.
#pragma once

#include <string_view>

namespace console {

// The characters of one input line without its line end.
struct InputLine {
  // Longest line accepted; a line of 132 characters or more ends the run (1273).
  static constexpr int kCapacity = 131;
  char chars[kCapacity];
  int length = 0;

  std::string_view text() const { return {chars, static_cast<std::size_t>(length)}; }
};

// Reads the next line from the thread's byte source. A line ends at a line feed, a carriage
// return right before it being part of the line end (any other carriage return is an ordinary
// character); a last line without a line feed still counts. A Ctrl-Z ends the input: at the
// start of a line, like the end of input, it ends the run (1298); inside a line it ends that
// line, and the next read ends the run. A line of 132 characters or more ends the run (1273);
// reading stops there, so at most one byte of the line end is looked at beyond it.
void read_input_line(InputLine& line);

}  // namespace console
