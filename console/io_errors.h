// The fatal conditions of console formatting and input (console/fatal_catalogue.h): the message
// names the kind and the stream "USER", the status is the kind number.
#pragma once

#include <cstdint>

#include "console/fatal.h"

namespace console {

// "Data format": a value that is not a number or is out of the 32-bit range (1236), an input
// line of 132 characters or more (1273), a format that breaks the grammar or does not fit its
// items (1236).
[[noreturn]] inline void data_format_error(const FatalCondition& condition = fatal::data_format) {
  FATAL(condition);
}

// "Operation": end of input at a read (1298).
[[noreturn]] inline void operation_error() {
  FATAL(fatal::end_of_input);
}

// "List directed": an asterisk inside parentheses (1281), a second repeat count (1282), a repeat
// count that is not an integer of at least 1 or a quoted value (1283).
[[noreturn]] inline void list_directed_error(const FatalCondition& condition) {
  FATAL(condition);
}

}  // namespace console
