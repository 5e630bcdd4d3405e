#include "cli/command.h"

#include <fcntl.h>
#include <unistd.h>
#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "cli/interruption.h"
#include "cli/output_buffer.h"
#include "cli/run.h"
#include "cli/state_output.h"
#include "platform/descriptor_io.h"

namespace cli {
namespace {

void report(const std::string& line) {
  std::fprintf(stderr, "%s\n", line.c_str());
}

std::string cannot(const char* what, const std::string& path, int error) {
  return std::string("d2o-table: cannot ") + what + " " + path + ": " + std::strerror(error);
}

// Standard error, where the progress of the table is shown, or null for none: when quiet, when
// standard error is not a terminal, or when the table goes to a terminal (the indicator would
// break into its lines).
std::FILE* progress_terminal(const Invocation& invocation, int fd) {
  if (invocation.quiet || !isatty(fileno(stderr)) || isatty(fd)) return nullptr;
  return stderr;
}

// The threads that compute a long table's rows: one per processor this process may run on (as
// taskset or a container limits it), at most kMaxWorkers.
unsigned row_workers() {
  constexpr unsigned kMaxWorkers = 8;
#if defined(__linux__)
  cpu_set_t cpus;
  if (sched_getaffinity(0, sizeof cpus, &cpus) != 0) return 1;
  return std::min(static_cast<unsigned>(CPU_COUNT(&cpus)), kMaxWorkers);
#elif defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 1;  // a WebAssembly build without threads
#else
  return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxWorkers);
#endif
}

// How the output file is opened: created or emptied, not inherited by other programs, and on
// Windows in binary mode (the rows' line ends as written).
#if defined(_WIN32)
constexpr int kOutputFileFlags = O_WRONLY | O_CREAT | O_TRUNC | O_BINARY;
#else
constexpr int kOutputFileFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
#endif

// Writes the table to fd and returns its outcome, or the errno of the first write that failed
// (0 when every byte was written). The table stops at a failed write.
TableOutcome write_to(int fd, const Invocation& invocation, int& write_error) {
  write_error = 0;
  const Range& range = invocation.request.range;
  Progress progress(progress_terminal(invocation, fd),
                    legacy_layout(invocation.request.kind).kind_name,
                    rows_of_range(range.IBEG, range.IEND, range.ISTEP));
  try {
    OutputBuffer buffer(fd);
    if (invocation.state) {
      const StateOutcome state = compute_state(*invocation.state);
      buffer.append(state_output(invocation.format, *invocation.state, state));
      progress.finish();
      buffer.flush();
      return {state.state ? 1u : 0u, state.failure};
    }
    const std::unique_ptr<TableWriter> writer = make_writer(invocation.format, buffer);
    const TableOutcome outcome =
        write_table(invocation.request, *invocation.source, *writer, progress, row_workers());
    progress.finish();
    buffer.flush();
    return outcome;
  } catch (const OutputFailure& failure) {
    progress.finish();
    write_error = failure.code().value();
    return {};
  }
}

}  // namespace

int run_command(const Invocation& invocation) {
  const bool to_file = !invocation.output_path.empty();
  const std::string name = to_file ? invocation.output_path : "standard output";
  const int fd =
      to_file ? ::open(invocation.output_path.c_str(), kOutputFileFlags, 0666) : STDOUT_FILENO;
  if (fd < 0) {
    report(cannot("open", name, errno));
    return kExitUsage;
  }

  catch_interruptions();
  int write_error = 0;
  const TableOutcome outcome = write_to(fd, invocation, write_error);
  if (to_file && ::close(fd) != 0 && write_error == 0) write_error = errno;

  // A reader that has gone away ends the command quietly, as it ends other Unix tools; the
  // table is lost all the same.
  if (write_error == EPIPE) return kExitTableStopped;
  if (write_error != 0) {
    report(cannot("write", name, write_error));
    return kExitTableStopped;
  }
  if (!outcome.failure.empty()) {
    report(outcome.failure);
    if (outcome.interruption) end_by(outcome.interruption);
    return kExitTableStopped;
  }
  return kExitSuccess;
}

int end_without_table(const std::string& output, const std::string& error, int status) {
  std::fputs(error.c_str(), stderr);
  const int write_error = platform::write_fully(STDOUT_FILENO, output);
  if (write_error == EPIPE) return kExitTableStopped;
  if (write_error != 0) {
    report(cannot("write", "standard output", write_error));
    return kExitTableStopped;
  }
  return status;
}

}  // namespace cli
