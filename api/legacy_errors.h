// The failures of the legacy property routines as d2o::Error: the kind and the words from the
// cause the routine recorded, the code, message, status and diagnostic from the program's report;
// and the guard every public function of the routines runs under.
#pragma once

#include "console/fatal.h"
#include "console/guard.h"
#include "d2o/d2o.h"
#include "props/props.h"

namespace d2o::detail {

// What a public function was given, so that a refusal is told in terms of its arguments: the
// saturation temperature of a pressure refuses the pressure, not the estimate that left the
// curve.
struct Arguments {
  enum class Given { temperature, pressure, state } given;
  float P = 0.0f;  // kPa, when given a pressure or a state
  float T = 0.0f;  // K, when given a temperature or a state
};

// The error a fatal condition of the routines becomes for a call given these arguments.
Error legacy_error(const console::FatalError& fatal, const Arguments& arguments);

// Throws invalid_argument (code 2136, the indefinite value) unless every argument is finite.
void require_finite(const Arguments& arguments);

// Runs compute() under the guard for a call given these arguments; a fatal condition becomes
// d2o::Error. A non-finite argument is refused before compute() runs.
template <class Compute>
auto guarded(const Arguments& arguments, Compute compute) -> decltype(compute()) {
  require_finite(arguments);
  try {
    return console::run_guarded(compute);
  } catch (const console::FatalError& fatal) {
    // The failed call may have stored its arguments before failing (RHOD2O and SD2O do).
    props::reset_property_state();
    throw legacy_error(fatal, arguments);
  }
}

// A single-phase state at P and T. A pressure not above 0 has no starting density: refused the
// way RHOD2O refuses it, before RHOD2O (or SD2O) could answer a first call with P = 0 and T = 0
// from the zeros it starts with.
template <class Compute>
auto single_phase(float P, float T, Compute compute) -> decltype(compute()) {
  return guarded({Arguments::Given::state, P, T}, [&] {
    if (!(P > 0.0f)) props::refuse_density(P, T);
    return compute();
  });
}

// The public forms of the routines' rows.
inline SaturationRow public_row(const props::SaturationRow& r) {
  return {r.T, r.P, r.VF, r.VG, r.HF, r.HG, r.UF, r.UG};
}
inline SinglePhaseRow public_row(const props::SinglePhaseRow& r) {
  return {r.T, r.V, r.H, r.U, r.S};
}

}  // namespace d2o::detail
