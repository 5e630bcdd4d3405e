#include "props/state.h"

#include <cstring>

#include "props/internal.h"

namespace props {

const PropertyCounters& property_counters() {
  return internal::counters;
}

std::array<RememberedBlock, kRememberedBlocks> remembered_blocks() {
  return {internal::saturation_block(), internal::helmholtz_block(), internal::density_block(),
          internal::energy_block(), internal::entropy_block()};
}

bool internal::save_state(SavedState& saved) {
  std::size_t offset = 0;
  for (const RememberedBlock& block : remembered_blocks()) {
    if (block.values.size() > SavedState::kCapacity - offset) return false;
    std::memcpy(saved.values.data() + offset, block.values.data(), block.values.size());
    offset += block.values.size();
  }
  saved.counters = counters;
  return true;
}

void internal::restore_state(const SavedState& saved) {
  std::size_t offset = 0;
  for (const RememberedBlock& block : remembered_blocks()) {
    // The blocks are the calling thread's own objects; remembered_blocks() shows them read-only.
    std::memcpy(const_cast<std::byte*>(block.values.data()), saved.values.data() + offset,
                block.values.size());
    offset += block.values.size();
  }
  counters = saved.counters;
}

void reset_property_state() {
  for (const RememberedBlock& block : remembered_blocks()) block.reset();
}

}  // namespace props
