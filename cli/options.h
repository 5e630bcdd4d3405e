// The command line of d2o-table:
//
//   d2o-table [OPTIONS] saturation-t FROM TO STEP
//   d2o-table [OPTIONS] saturation-p FROM TO STEP
//   d2o-table [OPTIONS] single-phase PRESSURE FROM TO STEP
//
// with the options --format text|csv|json, --formulation legacy|iapws2017|compare,
// --viscosity full|industrial, -o FILE, --quiet.
//
// The options may also follow the table's arguments.
#pragma once

#include <optional>
#include <string>

#include "cli/command.h"

namespace cli {

struct CommandLine {
  std::optional<Invocation> invocation;  // none: the run ends with exit_status
  int exit_status = kExitSuccess;
  std::string output;  // without an invocation, the text for standard output (--help, --version)
  std::string error;   // and for standard error (a usage error)
};

// Parses the arguments. --help and --version give no invocation, their text as output and
// status 0; a usage error gives no invocation, its message as error and status 2.
CommandLine parse_command_line(int argc, const char* const* argv);

}  // namespace cli
