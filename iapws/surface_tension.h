// Surface tension of heavy water, IAPWS R5-85(1994), "Release on Surface Tension of Heavy Water
// Substance": sigma = B tau^mu (1 + b tau), tau = 1 - T / Tc, in mN/m.
#pragma once

namespace formulation2017 {

// Surface tension, mN/m, of heavy water against its vapour at T (K), 0 < T <= Tc = 643.847 K
// (zero at Tc). The release's range runs from the triple point to the critical point; above the
// critical temperature there is no surface and T is refused with Error out_of_range, as is a T
// that is not positive. Remembers nothing.
double surface_tension(double T);

}  // namespace formulation2017
