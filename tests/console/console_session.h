// Test seams for the console, on the console's own guard (console/guard.h): recorded output,
// input from a string, and FATAL turned into an exception, so a whole dialogue fragment can be
// checked in-process.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/guard.h"

namespace console_test {

// What FATAL was called with.
struct FatalExit {
  std::uint16_t code;
  std::string message;
  std::uint16_t status;
};

class StringSource final : public console::ByteSource {
 public:
  explicit StringSource(std::string text) : text_(std::move(text)) {}
  int get() override {
    return next_ < text_.size() ? static_cast<unsigned char>(text_[next_++]) : -1;
  }

 private:
  std::string text_;
  std::size_t next_ = 0;
};

// One console session of a test, as at program start: a guard with its output recorded and its
// input taken from the given text. The previous console run is put back afterwards.
class ConsoleSession {
 public:
  explicit ConsoleSession(std::string input = {}) : source_(std::move(input)), guard_(&source_) {}

  const std::string& output() const { return guard_.captured(); }

 private:
  StringSource source_;
  console::Guard guard_;
};

// Runs action and returns the fatal exit (the console::FatalError) it ended in, if any.
std::optional<FatalExit> fatal_exit_of(const std::function<void()>& action);

// Text with its control characters spelled out between quotes, for failure messages.
std::string visible(std::string_view text);

}  // namespace console_test
