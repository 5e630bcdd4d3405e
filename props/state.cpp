#include "props/state.h"

#include "props/internal.h"

namespace props {

namespace internal {
thread_local PropertyCounters counters;
}  // namespace internal

const PropertyCounters& property_counters() {
  return internal::counters;
}

void reset_property_state() {
  internal::reset_saturation_memory();
  internal::reset_helmholtz_memory();
  internal::reset_density_memory();
  internal::reset_caloric_memory();
}

}  // namespace props
