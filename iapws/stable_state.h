// Helpers shared by the stable-state functions of iapws2017.h.
#pragma once

#include "iapws/iapws2017.h"

namespace iapws2017 {

// The region of a single-phase state at p (kPa) and T (K) on the liquid side of the isotherm
// (the denser branch below the critical temperature) or not.
Region single_phase_region(double p, double T, bool liquid);

}  // namespace iapws2017
