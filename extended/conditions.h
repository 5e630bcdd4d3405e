// Floating-point conditions of the extended arithmetic: division by zero, overflow and invalid
// operation, raised by the operations that meet them and kept as sticky bits per thread until
// they are taken. Inexact results, underflow and subnormal operands are not conditions.
#pragma once

namespace extended {

enum Condition : unsigned {
  kDivideByZero = 1u,
  kOverflow = 2u,
  kInvalid = 4u,
};

// Adds the conditions in mask to the pending ones of this thread.
void raise(unsigned mask);

// The pending conditions of this thread, without clearing them.
unsigned pending();

// Returns the pending conditions of this thread and clears them.
unsigned take();

}  // namespace extended
