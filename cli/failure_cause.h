// A stop of a table put in words for the command's error message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/table.h"
#include "d2o/d2o.h"

namespace cli {

// Why the state of the request at loop integer I (none: the table's constants) could not be
// computed, as a phrase that follows the state, such as "is above the critical temperature
// (370.74 °C)": from the error's kind, its refusal and, for a solid state, its ice.
std::string failure_cause(const d2o::Error& error, const TableRequest& request,
                          std::optional<std::int32_t> I);

}  // namespace cli
