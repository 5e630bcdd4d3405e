// The default byte sink and source (standard output and standard input), the seams that replace
// them, and the reset of the console state.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "console/console.h"
#include "console/console_state.h"
#include "console/fatal.h"
#include "console/signal_hold.h"
#include "console/standard_streams.h"
#include "platform/descriptor_io.h"

namespace console {

void StandardOutput::write_whole_lines() {
  const std::size_t last_end = std::string_view(buffer_.get(), length_).rfind('\n');
  write_front(last_end == std::string_view::npos ? length_ : last_end + 1);
}

void StandardOutput::write_front(std::size_t count) {
  if (count == 0) return;
  int error;
  {
    const TerminationSignalHold hold;
    error = platform::write_fully(fd_, {buffer_.get(), count});
  }
  length_ = error != 0 ? 0 : length_ - count;
  if (length_ != 0) std::memmove(buffer_.get(), buffer_.get() + count, length_);
  if (error != 0) OUTPUT_LOST(error);
}

int StandardInput::get() {
  if (next_ == length_) {
    const long n = platform::read_waiting(STDIN_FILENO, buffer_, sizeof buffer_);
    if (n <= 0) return -1;
    next_ = 0;
    length_ = static_cast<std::size_t>(n);
  }
  return static_cast<unsigned char>(buffer_[next_++]);
}

ByteSink* set_byte_sink(ByteSink* sink) {
  RunState& run = console_state.run;
  ByteSink* previous = run.sink;
  if (previous != sink) flush_output();
  run.sink = sink;
  return previous;
}

ByteSource* set_byte_source(ByteSource* source) {
  RunState& run = console_state.run;
  ByteSource* previous = run.source;
  run.source = source;
  run.input_ended = false;
  return previous;
}

#if defined(__MINGW32__)
// With MinGW the storage of a thread's thread_local objects may be freed before their destructors
// run when the thread ends (its emulated thread-local storage and the destructors are two
// separate clean-ups of the thread library, in no fixed order), and a destructor then works on
// memory another thread reuses. The resources are allocated instead, and a thread that starts
// console work releases them before it ends (ThreadConsole); the main thread's last until the
// process ends, which flushes its output itself before it ends.
ThreadResources& first_thread_resources() {
  console_state.resources = new ThreadResources;
  return *console_state.resources;
}

ThreadConsole::~ThreadConsole() {
  ThreadResources* resources = console_state.resources;
  console_state.resources = nullptr;
  delete resources;
}
#else
ThreadResources& first_thread_resources() {
  thread_local ThreadResources resources;
  console_state.resources = &resources;
  return resources;
}

ThreadConsole::~ThreadConsole() = default;
#endif

ByteSink& byte_sink() {
  ConsoleState& state = console_state;
  return state.run.sink ? *state.run.sink : state.thread_resources().standard_output;
}

ByteSource& byte_source() {
  ConsoleState& state = console_state;
  return state.run.source ? *state.run.source : state.thread_resources().standard_input;
}

void flush_output() {
  byte_sink().flush();
}

void reset_console_state() {
  flush_output();
  console_state.run = RunState{};
}

}  // namespace console
