// The fatal conditions of console formatting and input, each passed to FATAL with the message
// formed from its kind and the stream name "USER", and the kind number as status.
#pragma once

#include <cstdint>

#include "console/fatal.h"

namespace console {

// "Data format": a value that is not a number or is out of the 32-bit range (1236), an input
// line of 132 characters or more (1273), a format that breaks the grammar or does not fit its
// items (1236).
[[noreturn]] inline void data_format_error(std::uint16_t code = 1236) {
  FATAL(code, "Data format error in file USER", 14);
}

// "Operation": end of input at a read (1298).
[[noreturn]] inline void operation_error() {
  FATAL(1298, "Operation error in file USER", 3);
}

// "List directed": an asterisk inside parentheses (1281), a second repeat count (1282), a repeat
// count that is not an integer of at least 1 or a quoted value (1283).
[[noreturn]] inline void list_directed_error(std::uint16_t code) {
  FATAL(code, "List directed error in file USER", 17);
}

}  // namespace console
