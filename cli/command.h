// The d2o-table command: what one invocation asks for, and its run from the parsed command line
// to the exit status.
#pragma once

#include <optional>
#include <string>

#include "cli/row_source.h"
#include "cli/state_request.h"
#include "cli/table.h"
#include "cli/writer.h"

namespace cli {

// Exit statuses of the command.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitTableStopped = 1;  // a state not computable, or the output failed
inline constexpr int kExitUsage = 2;         // a bad command line or an output file not opened

struct Invocation {
  TableRequest request;
  OutputFormat format = OutputFormat::text;
  std::string output_path;  // empty: standard output
  const RowSource* source = &kLegacyRows;
  bool quiet = false;  // no progress indicator
  // One state instead of a table (d2o-table state): its request. It is written as a table of
  // one row is written, its refusal as a stop.
  std::optional<StateRequest> state;
};

// Writes the table to the output; on a stop, the rows written so far stay in the output and the
// message goes to standard error after them. A long table shows its progress on standard error
// when that is a terminal and the table itself does not go to a terminal, unless quiet. Returns
// the exit status; a table interrupted by a signal (cli/interruption.h) ends as a stopped one
// (JSON with its "error" member) and then the process ends by that signal.
int run_command(const Invocation& invocation);

// Ends a run that writes no table: the text of error to standard error, then that of output to
// standard output. Returns status, or kExitTableStopped when the output could not be written
// (its reason on standard error, but for a reader that has gone away).
int end_without_table(const std::string& output, const std::string& error, int status);

}  // namespace cli
