// The heavy-water property library: saturation curve, Helmholtz free energy, density solver,
// caloric and saturated-state properties, the per-row computations of the tables, and the
// per-thread remembered state and counters.
//
// Units throughout: K, kPa, kg/m3, m3/kg, kJ/kg, kJ/(kg K). Every property function returns a
// 32-bit float (AD2O alone works in 64-bit floats) and reports no error value: a state it cannot
// compute goes to console::FATAL after the routine's diagnostic, with the cause recorded
// (props/stop_cause.h). The console program's handler then ends the run; elsewhere FATAL
// throws console::FatalError (console::run_guarded captures the diagnostic for it).
// The valid ranges: temperatures 276.949 K to just below 643.89 K on the saturation curve
// (PSD2O's gate), pressures above 0 up to 21660.1 kPa and temperatures up to 643.89 K for the
// density and the caloric properties (RHOD2O's limits and the PSD2O it calls).
//
// State: PSD2O, AD2O, RHOD2O, URD2O and SD2O remember values of their last call and answer an
// identical repeat from them. Those values live per thread (thread_local): calls on different
// threads never see each other's state, but the functions are not reentrant within one thread,
// and after a call that ended in a fatal error reset_property_state() must be called before the
// library is used again on that thread.
#pragma once

#include "props/caloric.h"
#include "props/density.h"
#include "props/helmholtz.h"
#include "props/rows.h"
#include "props/saturated_state.h"
#include "props/saturation.h"
#include "props/state.h"
