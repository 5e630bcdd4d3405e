// d2o-table: the property tables of heavy water from the command line, as text, CSV or JSON.
#include "cli/command.h"
#include "cli/options.h"

int main(int argc, char** argv) {
  const cli::CommandLine command = cli::parse_command_line(argc, argv);
  if (!command.invocation)
    return cli::end_without_table(command.output, command.error, command.exit_status);
  return cli::run_command(*command.invocation);
}
