// Seams shared by the files of the property library only: the counters it increments and each
// routine's block of remembered values.
#pragma once

#include "props/state.h"

namespace props::internal {

// The calling thread's counters, incremented on the hot path. Defined here, constant-initialized,
// so that every increment reaches it directly, without a call to a thread-local initialization.
inline thread_local PropertyCounters counters;

// Each routine's block of remembered values, defined beside the routine.
RememberedBlock saturation_block();  // PSD2O: SATLST
RememberedBlock helmholtz_block();   // AD2O: the temperature part
RememberedBlock density_block();     // RHOD2O: the last density
RememberedBlock energy_block();      // URD2O: the last internal energy
RememberedBlock entropy_block();     // SD2O: the last temperature derivative

}  // namespace props::internal
