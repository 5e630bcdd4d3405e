// The two ways a run ends: the fatal-error report and the normal end.
//
// Every fatal condition of the program (bad console input, a floating-point error, a property
// routine that cannot go on) passes through FATAL. What happens then is chosen at this one seam.
// The default, the only action a library built from these routines has, throws FatalError: a
// library never ends its caller's process. The console program installs its own action in its
// main: print the four-line report and end the process with status 0.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "console/fatal_catalogue.h"
#include "console/fatal_cause.h"

namespace console {

// A fatal condition as an exception: the code, message and status of the report, the
// non-empty lines written just before it, joined by "\n" (empty unless the run was captured, see
// console/guard.h), and the cause its routine recorded (reason 0 if it recorded none).
class FatalError : public std::runtime_error {
 public:
  FatalError(std::uint16_t code, std::string message, std::uint16_t status, std::string diagnostic,
             const FatalCause& cause)
      : std::runtime_error(message),
        code_(code),
        message_(std::move(message)),
        status_(status),
        diagnostic_(std::move(diagnostic)),
        cause_(cause) {}

  std::uint16_t code() const { return code_; }
  const std::string& message() const { return message_; }
  std::uint16_t status() const { return status_; }
  const std::string& diagnostic() const { return diagnostic_; }
  const FatalCause& cause() const { return cause_; }

 private:
  std::uint16_t code_;
  std::string message_;
  std::uint16_t status_;
  std::string diagnostic_;
  FatalCause cause_;
};

// The normal end of a run as an exception, thrown by ENDRUN when no end handler is installed.
class RunEnded : public std::exception {
 public:
  const char* what() const noexcept override { return "the run ended"; }
};

// Fatal-error report: flushes pending console output, then hands code, message and status to
// the installed handler. Without one (or if it returns) it throws FatalError with the cause
// recorded for this code.
[[noreturn]] void FATAL(std::uint16_t code, std::string_view message, std::uint16_t status);

// The same for a condition of the catalogue.
[[noreturn]] inline void FATAL(const FatalCondition& condition) {
  FATAL(condition.code, condition.message, condition.status);
}

// Normal end: closes an open line (unless a read came last), writes "Stop - Program terminated."
// and a line end, flushes, and hands over to the installed end handler; without one (or if it
// returns) it throws RunEnded.
[[noreturn]] void ENDRUN();

// A fatal handler must not return: it throws or ends the process. The handler is kept per
// thread; the console program's ends the process after writing fatal_report().
using FatalHandler = void (*)(std::uint16_t code, std::string_view message, std::uint16_t status);

// Installs a handler for the calling thread and returns the previous one (nullptr = default).
FatalHandler set_fatal_handler(FatalHandler handler);

// The action of the normal end, per thread; the console program's ends the process with status
// 0. nullptr = default (throw RunEnded).
using EndHandler = void (*)();
EndHandler set_end_handler(EndHandler handler);

// The third way a run ends: standard output refused a write (errno value error), so the output
// the user asked for is lost. OUTPUT_LOST hands error to the installed handler; without one (or
// if it returns) it throws std::system_error. The console program's handler names the error on
// standard error and ends the process with status 1. Kept per thread.
[[noreturn]] void OUTPUT_LOST(int error);
using OutputLostHandler = void (*)(int error);
OutputLostHandler set_output_lost_handler(OutputLostHandler handler);

// The exact four-line report FATAL writes, CR LF line ends (the first line end included).
std::string fatal_report(std::uint16_t code, std::string_view message, std::uint16_t status);

}  // namespace console
