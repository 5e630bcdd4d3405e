#include "extended/conditions.h"

namespace extended {
namespace {

// The sticky condition bits of this thread.
thread_local unsigned sticky = 0;

}  // namespace

void raise(unsigned mask) {
  sticky |= mask;
}

unsigned pending() {
  return sticky;
}

unsigned take() {
  const unsigned raised = sticky;
  sticky = 0;
  return raised;
}

}  // namespace extended
