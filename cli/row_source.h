// Where the values of a table come from: a formulation of the properties of heavy water,
// computing the constants of a table and one row of any table kind from its loop integer. The
// command picks the source; the range, the stepping and the writers are the same for every
// source.
#pragma once

#include <cstdint>

#include "cli/table.h"

namespace cli {

struct RowSource {
  Formulation formulation;
  // The constants of the request's table (the single-phase saturation temperature, the
  // reference shift); fails as row does.
  TableConstants (*constants)(const TableRequest& request);
  // The row of the request's table at loop integer I (hundredths of the key variable). Throws
  // d2o::Error on a state the formulation cannot compute.
  Row (*row)(const TableRequest& request, const TableConstants& constants, std::int32_t I);
};

// The library of the interactive program: every value is the 32-bit number that program prints.
extern const RowSource kLegacyRows;
// The IAPWS-2017 formulation at the decimal states of the rows, in its own reference state.
extern const RowSource kIapwsRows;
// The legacy rows beside the IAPWS-2017 values at the same 32-bit states, shifted to the legacy
// reference state, and their differences.
extern const RowSource kCompareRows;

const RowSource& row_source(Formulation formulation);

}  // namespace cli
