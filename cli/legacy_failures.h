// The fatal conditions of the legacy property library, put in words for the command's error
// message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/table.h"
#include "console/guard.h"

namespace cli {

// Why the library stopped at loop integer I of the request (none: at the single-phase heading),
// from the error's code and the cause the stopping routine recorded; a phrase that follows the
// state, such as "is above the critical temperature (370.74 °C)".
std::string legacy_failure_cause(const console::FatalError& error, const TableRequest& request,
                                 std::optional<std::int32_t> I);

}  // namespace cli
