// Helpers shared by the stable-state functions of iapws2017.h.
#pragma once

#include "iapws/formulation.h"

namespace formulation2017 {

// The region of a single-phase state at p (kPa) and T (K) on the liquid side of the isotherm
// (the denser branch below the critical temperature) or not.
Phase fluid_phase(double p, double T, bool liquid);

// The single-phase state of stable_state_trho at T (K) and rho (kg/m3), computed as `state`
// outside the two-phase region: its pressure's range and its side of the ice curves checked.
StableState single_phase_trho(double T, double rho, const State& state);

}  // namespace formulation2017
