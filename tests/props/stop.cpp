#include "tests/props/stop.h"

#include <string_view>

#include "console/console.h"
#include "console/fatal.h"
#include "console/fpmath.h"
#include "props/state.h"

namespace props_test {
namespace {

struct FatalThrown {
  std::uint16_t code;
  std::string message;
};

[[noreturn]] void throw_fatal(std::uint16_t code, std::string_view message, std::uint16_t) {
  throw FatalThrown{code, std::string(message)};
}

class CaptureSink final : public console::ByteSink {
 public:
  void put(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

}  // namespace

std::string Stop::screen() const {
  return output + console::fatal_report(code, message, 0);
}

std::optional<Stop> stop_of(const std::function<void()>& body) {
  CaptureSink sink;
  console::ByteSink* previous_sink = console::set_byte_sink(&sink);
  console::FatalHandler previous_handler = console::set_fatal_handler(&throw_fatal);
  std::optional<Stop> stop;
  try {
    body();
    console::check_fp_conditions();
  } catch (const FatalThrown& fatal) {
    stop = Stop{sink.text, fatal.code, fatal.message};
  }
  console::set_fatal_handler(previous_handler);
  console::set_byte_sink(previous_sink);
  console::reset_console_state();
  return stop;
}

void PropertyTest::SetUp() {
  props::reset_property_state();
  console::reset_console_state();
  console::clear_fp_conditions();
}

}  // namespace props_test
