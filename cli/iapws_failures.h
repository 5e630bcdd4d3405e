// The errors of the IAPWS-2017 formulation put in words for the command's error message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/table.h"
#include "iapws/error.h"

namespace cli {

// Why the formulation refused the state of the IAPWS-2017 table of the request at loop integer
// I (none: the single-phase pressure), as a phrase that follows the state, such as "is below the
// triple-point temperature of IAPWS-2017 (3.819 °C)".
std::string iapws_failure_cause(const formulation2017::Error& error, const TableRequest& request,
                                std::optional<std::int32_t> I);

}  // namespace cli
