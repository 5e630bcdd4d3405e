#include "console/guard.h"

#include <cstdint>
#include <utility>

namespace console {
namespace {

// The captured text as its non-empty lines, joined by "\n".
std::string diagnostic_lines(std::string_view text) {
  std::string lines;
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");
    const std::string_view line = text.substr(0, end);
    if (!line.empty()) {
      if (!lines.empty()) lines += '\n';
      lines += line;
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 2);
  }
  return lines;
}

// The fatal action inside a guard: FatalError with the captured diagnostic and recorded cause.
[[noreturn]] void throw_fatal(std::uint16_t code, std::string_view message, std::uint16_t status) {
  const detail::CaptureSink* capture = console_state.run.capture;
  std::string diagnostic = capture ? diagnostic_lines(capture->text) : std::string();
  throw FatalError(code, std::string(message), status, std::move(diagnostic),
                   take_fatal_cause(code));
}

}  // namespace

Guard::Guard(ByteSource* source, ByteSink* sink) {
  flush_output();
  RunState& run = console_state.run;
  saved_ = run;
  run = RunState{};
  run.sink = sink ? sink : &capture_;
  run.source = source ? source : saved_.source;
  run.input_ended = source ? false : saved_.input_ended;
  run.fatal_handler = &throw_fatal;
  run.capture = sink ? nullptr : &capture_;
  clear_fp_conditions();
}

Guard::~Guard() {
  flush_output();
  console_state.run = saved_;
}

}  // namespace console
