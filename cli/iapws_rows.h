// The rows of the IAPWS-2017 tables from a state, shared by the IAPWS-2017 and the comparison
// tables, and the decimal states of the loop integers.
#pragma once

#include <cstdint>

#include "cli/table.h"

namespace cli {

// Loop integer I as the decimal it stands for, I / 100, to the nearest double: deg C or kPa.
double decimal_of_step(std::int32_t I);

// The temperature of loop integer I in K: (I + 27315) / 100, to the nearest double.
double kelvin_of_step(std::int32_t I);

// The row of the IAPWS-2017 table of the kind, its first column key: the saturation state at
// temperature T (K, saturation-t) or at pressure p (kPa, saturation-p), or the single-phase
// state at T and p on the phase that constants.iapws_phase_boundary gives, with their transport
// properties (viscosity of the form constants.viscosity). h, u and s are shifted by
// constants.shift. Throws d2o::Error on a state the formulation refuses.
Row iapws_row(TableKind kind, double key, double T, double p, const TableConstants& constants);

// The IAPWS-2017 saturation temperature of the fixed pressure p (kPa) and the phase boundary
// of the single-phase rows (d2o::iapws2017::table_isobar); throws d2o::Error for a pressure
// outside the formulation's range.
void set_iapws_saturation(double p, TableConstants& constants);

}  // namespace cli
