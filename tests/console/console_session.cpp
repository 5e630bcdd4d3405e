#include "console_session.h"

#include <cstdio>

#include "console/fatal.h"
#include "console/fpmath.h"

namespace console_test {
namespace {

[[noreturn]] void throw_fatal_exit(std::uint16_t code, std::string_view message,
                                   std::uint16_t status) {
  throw FatalExit{code, std::string(message), status};
}

}  // namespace

ConsoleSession::ConsoleSession(std::string input)
    : source_(std::move(input)),
      previous_sink_(console::set_byte_sink(&sink_)),
      previous_source_(console::set_byte_source(&source_)),
      previous_handler_(console::set_fatal_handler(&throw_fatal_exit)) {
  console::reset_console_state();
  console::clear_fp_conditions();
}

ConsoleSession::~ConsoleSession() {
  console::set_fatal_handler(previous_handler_);
  console::set_byte_source(previous_source_);
  console::set_byte_sink(previous_sink_);
  console::reset_console_state();
}

std::optional<FatalExit> fatal_exit_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalExit& exit) {
    return exit;
  }
  return std::nullopt;
}

std::string visible(std::string_view text) {
  std::string shown = "\"";
  for (const char c : text) {
    switch (c) {
      case '\r':
        shown += "\\r";
        break;
      case '\n':
        shown += "\\n";
        break;
      case '\t':
        shown += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char code[8];
          std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(c));
          shown += code;
        } else {
          shown += c;
        }
    }
  }
  return shown + "\"";
}

}  // namespace console_test
