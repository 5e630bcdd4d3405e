// The remembered values and evaluation counters of the property routines, per thread: each
// routine keeps its block beside it, and all of them are reachable, and reset, from here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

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
  std::uint64_t rows_computed_again = 0;     // table rows the checked path computed after the plain
};

// The calling thread's counters.
const PropertyCounters& property_counters();

// One routine's remembered values on the calling thread: the routine, the bytes of its block
// (the block itself is defined beside the routine), and the reset of the block to its
// program-start value.
struct RememberedBlock {
  std::string_view routine;
  std::span<const std::byte> values;
  void (*reset)();
};

// The routines that remember values: PSD2O (SATLST), AD2O (the temperature part), RHOD2O, URD2O
// and SD2O (their last answers).
inline constexpr std::size_t kRememberedBlocks = 5;

// Every remembered value of the calling thread, one block per routine, in the order above.
std::array<RememberedBlock, kRememberedBlocks> remembered_blocks();

// Puts every block of remembered_blocks() back to its program-start value, so that no later
// call answers from a value remembered by a call that ended in a fatal error. Counters are kept.
void reset_property_state();

}  // namespace props
