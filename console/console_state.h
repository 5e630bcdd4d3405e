// The console state of the calling thread, all of it reached from one object: what the current
// run sees and sets (line state, sink and source, the pending record, the ends of a run, the
// recorded cause, the capture of a guarded run), and what the thread keeps for its whole life
// (the compiled formats, the buffers of standard output and input).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "console/fatal.h"
#include "console/fatal_cause.h"
#include "console/format.h"
#include "console/standard_streams.h"

namespace console {

class OutputRecord;
namespace detail {
class CaptureSink;
}

// Which console operation came last.
enum class LastOp { none, write, read };

// What one run of the console sees and sets. reset_console_state() puts all of it back to program
// start; a guard (console/guard.h) saves it, starts a fresh one and puts the saved one back.
struct RunState {
  // True when the last record sent was completed (its line break not yet sent) and after a line
  // was read; false while a record ended by "$" leaves the line open.
  bool line_done = true;
  LastOp last_op = LastOp::none;
  // The installed sink and source; nullptr means standard output and standard input.
  ByteSink* sink = nullptr;
  ByteSource* source = nullptr;
  // Set once the source has ended (end of input or a Ctrl-Z): nothing more is read from it.
  bool input_ended = false;
  // The pending record of the write in progress; a write started inside it discards it.
  OutputRecord* active_record = nullptr;
  // The installed ends of a run (console/fatal.h); nullptr means the library's default, throw.
  FatalHandler fatal_handler = nullptr;
  EndHandler end_handler = nullptr;
  OutputLostHandler output_lost_handler = nullptr;
  // The cause the running routine recorded for the fatal condition it raises next.
  FatalCause recorded_cause;
  // The capture of the guarded run in progress, if any: FATAL takes its diagnostic lines from it.
  detail::CaptureSink* capture = nullptr;
};

// The compiled forms met so far, keyed by their text, and the entry the latest lookup found.
// Nodes never move, so the references handed out (and the latest entry) stay valid when later
// formats are added. A table writes one row format many times in a row: comparing the text
// with the latest entry's spares hashing it.
struct FormatCache {
  // Hash of a format text, so the cache can be searched with a string_view without a copy.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  using Map = std::unordered_map<std::string, CompiledFormat, TextHash, std::equal_to<>>;
  Map compiled;
  const Map::value_type* latest = nullptr;
};

// What the thread keeps for its whole life, through every reset: a compiled form depends on its
// text alone (and a write in progress holds one), and the standard streams' buffers hold the
// bytes of the process's own standard output and input.
struct ThreadResources {
  FormatCache formats;
  StandardOutput standard_output;  // written out when the thread ends
  StandardInput standard_input;
};

// The resources of the calling thread, created at its first use (console/streams.cpp).
ThreadResources& first_thread_resources();

// Held by a thread that does console work for as long as the thread runs: its destructor, run
// before the thread ends, releases the thread's resources where the end of the thread could not
// (MinGW); elsewhere the resources end with the thread and it does nothing.
class ThreadConsole {
 public:
  ThreadConsole() = default;
  ThreadConsole(const ThreadConsole&) = delete;
  ThreadConsole& operator=(const ThreadConsole&) = delete;
  ~ThreadConsole();
};

// The one console state object of a thread. It is constant-initialized and trivially destroyed,
// so that the writes of every table row reach it without a thread-local initialization check;
// the resources that need construction and destruction hang off it, created at their first use.
struct ConsoleState {
  RunState run;
  ThreadResources* resources = nullptr;

  ThreadResources& thread_resources() { return resources ? *resources : first_thread_resources(); }
};

inline thread_local ConsoleState console_state;

// The calling thread's current source (standard input unless one is installed).
ByteSource& byte_source();

}  // namespace console
