#include "web/page_state.h"

#include <cstring>

#include "cli/output_buffer.h"
#include "cli/state_output.h"

namespace web {

PageTable run_page_state(const cli::Invocation& invocation, const PageOutputs& outputs) {
  PageTable table;
  const cli::StateOutcome outcome = cli::compute_state(*invocation.state);
  try {
    for (const auto& [format, fd] : {std::pair{cli::OutputFormat::text, outputs.text},
                                     std::pair{cli::OutputFormat::csv, outputs.csv},
                                     std::pair{cli::OutputFormat::json, outputs.json}}) {
      cli::OutputBuffer buffer(fd);
      buffer.append(cli::state_output(format, *invocation.state, outcome));
      buffer.flush();
    }
    table.rows = outcome.state ? 1 : 0;
    table.failure = outcome.failure;
  } catch (const cli::OutputFailure& failure) {
    table.failure =
        std::string("d2o-table: cannot write the state: ") + std::strerror(failure.code().value());
  }
  table.exit_status = table.failure.empty() ? cli::kExitSuccess : cli::kExitTableStopped;
  return table;
}

}  // namespace web
