// Seams shared by the files of the property library only: the counters it increments and the
// reset of each routine's remembered values.
#pragma once

#include "props/state.h"

namespace props::internal {

// The calling thread's counters, incremented on the hot path.
extern thread_local PropertyCounters counters;

// Each routine's remembered values back to their program-start values.
void reset_saturation_memory();
void reset_helmholtz_memory();
void reset_density_memory();
void reset_caloric_memory();

}  // namespace props::internal
