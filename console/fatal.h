// The two ways a run ends: the fatal-error report and the normal end.
//
// Every fatal condition of the program (bad console input, a floating-point error, a property
// routine that cannot go on) passes through FATAL. What happens then is chosen at this one seam:
// the console program prints the four-line report and ends the process with status 0; an
// embedding (the C++ API, tests, the fuzz harness) installs a handler that throws instead.
#pragma once

#include <cstdint>
#include <string_view>

namespace console {

// Fatal-error report: flushes pending console output, then hands code, message and status to
// the installed handler. The default handler writes the report to standard output, unbuffered
// and outside the console line discipline, and ends the process with exit status 0.
[[noreturn]] void FATAL(std::uint16_t code, std::string_view message, std::uint16_t status);

// Normal end: closes an open line (unless a read came last), writes "Stop - Program terminated."
// and a line end, flushes, and ends the process with exit status 0.
[[noreturn]] void ENDRUN();

// A fatal handler must not return: it throws or ends the process. If it returns anyway, FATAL
// falls back to the default report. The handler is kept per thread.
using FatalHandler = void (*)(std::uint16_t code, std::string_view message, std::uint16_t status);

// Installs a handler for the calling thread and returns the previous one (nullptr = default).
FatalHandler set_fatal_handler(FatalHandler handler);

// Ends a run the normal way through this seam too, so an embedding can observe the end
// instead of the process exiting. nullptr = default (exit status 0).
using EndHandler = void (*)();
EndHandler set_end_handler(EndHandler handler);

// The exact four-line report FATAL writes, CR LF line ends (the first line end included).
std::string fatal_report(std::uint16_t code, std::string_view message, std::uint16_t status);

}  // namespace console
