// Helpers shared by the stable-state functions of iapws2017.h.
#pragma once

#include "iapws/formulation.h"

namespace formulation2017 {

// The region of a single-phase state at p (kPa) and T (K) on the liquid side of the isotherm
// (the denser branch below the critical temperature) or not.
Phase fluid_phase(double p, double T, bool liquid);

}  // namespace formulation2017
