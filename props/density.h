// Density of single-phase heavy water from pressure and temperature.
#pragma once

namespace props {

// The most passes either iteration of RHOD2O makes before it gives up.
inline constexpr int MAXPASS = 10000;

// Density, kg/m3, of the compressed liquid or superheated vapour at P in kPa and T in K: a
// start from the phase of P against PSD2O(T) (a liquid correlation, or the Dieterici equation
// solved from the ideal gas), then Newton's method on the pressure of AD2O. Remembers its last P,
// T (stored before any test) and density, and answers an identical repeat from them.
// P > 21660.1, P <= 0 or T > 1073.16 writes the no-guess message and ends the run with code
// 2104; an iteration that runs out of passes or leaves positive finite values writes the
// no-convergence message and ends it the same way; PSD2O(T) ends it outside its gate.
float RHOD2O(float P, float T);

// The no-guess stop of RHOD2O for P and T (its message, then code 2104), for a caller that
// refuses a state RHOD2O has no start for before asking: RHOD2O answers a repeat of its
// remembered arguments, 0 and 0 at start, without testing them.
void refuse_density(float P, float T);

}  // namespace props
