// One state of the web page's calculator (d2o-table state ...): written at once as text, CSV and
// JSON, the bytes the command writes.
#pragma once

#include "cli/command.h"
#include "web/page_request.h"

namespace web {

// Computes the invocation's state and writes its three formats to the outputs. Remembers
// nothing.
PageTable run_page_state(const cli::Invocation& invocation, const PageOutputs& outputs);

}  // namespace web
