// Where the values of a table come from: a formulation of the properties of heavy water,
// computing one row of any table kind from its loop integer. The command picks the source; the
// range, the stepping and the writers are the same for every source.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cli/table.h"
#include "console/guard.h"

namespace cli {

struct RowSource {
  // Saturation temperature, deg C, at the pressure P in kPa (the single-phase heading).
  float (*saturation_celsius)(float P);
  // The row of the table kind at loop integer I (hundredths of the key variable); P is the
  // fixed pressure of the single-phase table in kPa. Ends through FATAL on a state the
  // formulation cannot compute.
  Row (*row)(TableKind kind, float P, std::int32_t I);
  // Why the state of the request at loop integer I (none: the heading) could not be computed,
  // as a phrase that follows the state: "is above the critical temperature (370.74 °C)".
  std::string (*failure_cause)(const console::FatalError& error, const TableRequest& request,
                               std::optional<std::int32_t> I);
};

// The library of the interactive program: every value is the 32-bit number that program prints.
extern const RowSource kLegacyRows;

}  // namespace cli
