// Test seams for the console: recorded output, input from a string, and FATAL turned into an
// exception, so a whole dialogue fragment can be checked in-process.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "console/console.h"

namespace console_test {

// What FATAL was called with.
struct FatalExit {
  std::uint16_t code;
  std::string message;
  std::uint16_t status;
};

class RecordingSink final : public console::ByteSink {
 public:
  void put(std::string_view bytes) override { bytes_.append(bytes); }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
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

// One console session of a test, as at program start: output recorded, input taken from the
// given text, FATAL throwing FatalExit. The previous seams are put back afterwards.
class ConsoleSession {
 public:
  explicit ConsoleSession(std::string input = {});
  ~ConsoleSession();
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  const std::string& output() const { return sink_.bytes(); }

 private:
  RecordingSink sink_;
  StringSource source_;
  console::ByteSink* previous_sink_;
  console::ByteSource* previous_source_;
  void (*previous_handler_)(std::uint16_t, std::string_view, std::uint16_t);
};

// Runs action and returns the fatal exit it ended in, if any.
std::optional<FatalExit> fatal_exit_of(const std::function<void()>& action);

// Text with its control characters spelled out between quotes, for failure messages.
std::string visible(std::string_view text);

}  // namespace console_test
