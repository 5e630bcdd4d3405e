// The remembered values and evaluation counters of the property routines, per thread.
#pragma once

#include <cstdint>

namespace props {

// Counts of the expensive evaluations made by the calling thread since it started; plain
// increments, read by tests and benchmarks to see what a cache spared.
struct PropertyCounters {
  std::uint64_t psd2o_evaluations = 0;       // PSD2O calls that passed the temperature gate
  std::uint64_t ad2o_evaluations = 0;        // AD2O calls
  std::uint64_t ad2o_temperature_parts = 0;  // AD2O calls that computed the temperature part
  std::uint64_t density_solutions = 0;       // RHOD2O calls not answered from memory
  std::uint64_t caloric_derivatives = 0;     // URD2O and SD2O calls not answered from memory
  std::uint32_t last_dieterici_passes = 0;   // passes of the latest vapour start (0: liquid)
  std::uint32_t last_newton_passes = 0;      // passes of the latest Newton stage of RHOD2O
};

// The calling thread's counters.
const PropertyCounters& property_counters();

// Puts every remembered value of the calling thread (SATLST, the temperature part of AD2O, the
// last answers of RHOD2O, URD2O and SD2O) back to its program-start value, so that no later call
// answers from a value remembered by a call that ended in a fatal error. Counters are kept.
void reset_property_state();

}  // namespace props
