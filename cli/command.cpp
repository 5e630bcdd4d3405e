#include "cli/command.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/output_buffer.h"
#include "cli/run.h"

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
std::FILE* progress_terminal(const Invocation& invocation, std::FILE* out) {
  if (invocation.quiet || !isatty(fileno(stderr)) || isatty(fileno(out))) return nullptr;
  return stderr;
}

}  // namespace

int run_command(const Invocation& invocation) {
  const bool to_file = !invocation.output_path.empty();
  const std::string name = to_file ? invocation.output_path : "standard output";
  std::FILE* out = to_file ? std::fopen(invocation.output_path.c_str(), "wb") : stdout;
  if (out == nullptr) {
    report(cannot("open", name, errno));
    return kExitUsage;
  }

  OutputBuffer buffer(out);
  const std::unique_ptr<TableWriter> writer = make_writer(invocation.format, buffer);
  const Range& range = invocation.request.range;
  Progress progress(progress_terminal(invocation, out),
                    legacy_layout(invocation.request.kind).kind_name,
                    rows_of_range(range.IBEG, range.IEND, range.ISTEP));
  const TableOutcome outcome =
      write_table(invocation.request, *invocation.source, *writer, progress);
  progress.finish();
  const bool written = buffer.flush();
  const int write_error = errno;
  const bool closed = !to_file || std::fclose(out) == 0;

  if (!written || !closed) {
    report(cannot("write", name, written ? errno : write_error));
    return kExitTableStopped;
  }
  if (!outcome.failure.empty()) {
    report(outcome.failure);
    return kExitTableStopped;
  }
  return kExitSuccess;
}

}  // namespace cli
