// The one seam of the console for code that embeds it (the C++ API, the scripting command) and
// for tests, the fuzz harness and the benchmarks: a guard that gives the calling thread a fresh
// console run and puts the previous one back on every way out.
//
// Inside a guard FATAL throws FatalError (console/fatal.h), carrying the code, message and status
// the program would have reported, the diagnostic lines it would have written just before (when
// the output is captured) and the cause its routine recorded; ENDRUN throws RunEnded, and a lost
// output std::system_error.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "console/console.h"
#include "console/console_state.h"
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

}  // namespace detail

// A fresh console run on the calling thread for the guard's life: the line state of program
// start, the output captured (or sent to sink, when one is given), input from source (or from
// the source in use, when none is given), the throwing ends of a run, no recorded cause, no
// pending floating-point condition. The destructor flushes the guard's sink and puts back the
// whole run state that was in use before.
class Guard {
 public:
  explicit Guard(ByteSource* source = nullptr, ByteSink* sink = nullptr);
  ~Guard();
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;

  // The bytes written to the capture so far (nothing when a sink was given).
  const std::string& captured() const { return capture_.text; }

 private:
  detail::CaptureSink capture_;
  RunState saved_;
};

// Runs body() under a guard with its output captured and returns its result. Floating-point
// conditions are checked after body, so a condition raised inside it is a FatalError too.
template <class Body>
auto run_guarded(Body&& body) -> decltype(body()) {
  const Guard guard;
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
