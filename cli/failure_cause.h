// A stop of a table put in words for the command's error message.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "cli/table.h"

namespace cli {

// Why the state of the request at loop integer I (none: the table's constants) could not be
// computed, as a phrase that follows the state, such as "is above the critical temperature
// (370.74 °C)": from a FATAL of the legacy library, an formulation2017::Error, or, for anything
// else, the exception's own text.
std::string failure_cause(const std::exception& error, const TableRequest& request,
                          std::optional<std::int32_t> I);

}  // namespace cli
