#include "props/state.h"

#include "props/internal.h"

namespace props {

const PropertyCounters& property_counters() {
  return internal::counters;
}

std::array<RememberedBlock, kRememberedBlocks> remembered_blocks() {
  return {internal::saturation_block(), internal::helmholtz_block(), internal::density_block(),
          internal::energy_block(), internal::entropy_block()};
}

void reset_property_state() {
  for (const RememberedBlock& block : remembered_blocks()) block.reset();
}

}  // namespace props
