#include "console_session.h"

#include <cstdio>

#include "console/fatal.h"

namespace console_test {

std::optional<FatalExit> fatal_exit_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const console::FatalError& error) {
    return FatalExit{error.code(), error.message(), error.status()};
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
