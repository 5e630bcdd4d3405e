// The fatal seam turned into an exception, for code that embeds the library (the C++ API, the
// scripting command, tests, the fuzz harness).
//
// run_guarded(body) runs body with the calling thread's console output captured instead of
// written, and with FATAL throwing FatalError (console/fatal.h). The error carries the code,
// message and status the program would have reported, the diagnostic lines it would have written
// just before, and the cause its routine recorded.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "console/console.h"
#include "console/fatal.h"
#include "console/fpmath.h"

namespace console {

namespace detail {

// Collects the console bytes of one guarded run.
class CaptureSink final : public ByteSink {
 public:
  void put(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

// The capture of the guarded run in progress on this thread, if any.
inline thread_local CaptureSink* active_capture = nullptr;

// The captured text as its non-empty lines, joined by "\n".
inline std::string diagnostic_lines(std::string_view text) {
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

inline void throw_fatal(std::uint16_t code, std::string_view message, std::uint16_t status) {
  std::string diagnostic = active_capture ? diagnostic_lines(active_capture->text) : std::string();
  throw FatalError(code, std::string(message), status, std::move(diagnostic),
                   take_stop_cause(code));
}

}  // namespace detail

// Runs body() under the guard described above and returns its result. Pending floating-point
// conditions are cleared before and checked after body, so a condition raised inside it is a
// FatalError too. The previous sink, handler and capture are restored on every way out.
template <class Body>
auto run_guarded(Body&& body) -> decltype(body()) {
  detail::CaptureSink capture;
  struct Restore {
    ByteSink* sink;
    FatalHandler handler;
    detail::CaptureSink* capture;
    ~Restore() {
      set_byte_sink(sink);
      set_fatal_handler(handler);
      detail::active_capture = capture;
      reset_console_state();
    }
  } restore{set_byte_sink(&capture), set_fatal_handler(&detail::throw_fatal),
            detail::active_capture};
  detail::active_capture = &capture;
  reset_console_state();
  record_stop_cause({});
  clear_fp_conditions();
  if constexpr (std::is_void_v<decltype(body())>) {
    body();
    check_fp_conditions();
  } else {
    auto result = body();
    check_fp_conditions();
    return result;
  }
}

}  // namespace console
