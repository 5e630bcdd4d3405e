// Seams shared by the files of the property library only: the counters it increments, each
// routine's block of remembered values, and a copy of them all to go back to.
#pragma once

#include <array>
#include <cstddef>

#include "extended/platform.h"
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

// The calling thread's remembered values (every block, in the order of remembered_blocks())
// and counters at one moment.
struct SavedState {
  static constexpr std::size_t kCapacity = 320;  // bytes, more than the blocks take together
  std::array<std::byte, kCapacity> values;
  PropertyCounters counters;
};

// Copies the calling thread's remembered values and counters into saved; false (saved
// incomplete) if the blocks do not fit in it.
bool save_state(SavedState& saved);

// Puts back the remembered values and counters that save_state copied into saved.
void restore_state(const SavedState& saved);

// The scope of one table row of props/rows.h, in which PSD2O answers a call at the temperature
// of its latest evaluation in the same arithmetic from that evaluation (props/saturation.cpp).
// A row starts with none: on the plain path whatever condition the evaluation raised is then
// still in the status word when the row ends. Outside a row the checked path computes every call.
struct RowSaturationPoints {
  RowSaturationPoints();
  ~RowSaturationPoints();
  RowSaturationPoints(const RowSaturationPoints&) = delete;
  RowSaturationPoints& operator=(const RowSaturationPoints&) = delete;
};

}  // namespace props::internal
