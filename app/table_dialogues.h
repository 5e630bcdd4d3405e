// The three tables of the program. Each asks for its range, writes its heading and one row per
// value of the range, and returns; a fatal condition in a row ends the run after the rows
// already written.
#pragma once

namespace app {

// Saturation table keyed by temperature in deg C.
void saturation_table_by_temperature();

// Saturation table keyed by pressure in kPa.
void saturation_table_by_pressure();

// Liquid and vapour table at one fixed pressure, asked for first. Remembers the pressure (PFIX in
// app/dialogue_state.h, 0.0 at program start) for the next use: a null answer keeps it.
void single_phase_table();

}  // namespace app
