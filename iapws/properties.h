// All properties of one state from the reduced Helmholtz energy.
#pragma once

#include "iapws/formulation.h"
#include "iapws/reduced_helmholtz.h"

namespace formulation2017 {

// Compressibility factor Z = p / (rho R T) at reduced density delta, from the residual part.
inline double compressibility(double delta, const Derivatives& r) {
  return 1.0 + delta * r.d;
}

// (dp/drho at constant T) / (R T): positive where the fluid is mechanically stable, zero at a
// spinodal.
inline double stability(double delta, const Derivatives& r) {
  return 1.0 + 2.0 * delta * r.d + delta * delta * r.dd;
}

// The state at reduced density delta > 0 on the isotherm T (K) whose residual part is given.
// Remembers nothing.
State properties(const ResidualIsotherm& residual, double T, double delta);

// The state at reduced density delta of the isochore whose residual part is given, at T (K):
// the same numbers as properties() at that density and temperature.
State properties(const ResidualIsochore& residual, double T, double delta);

// The state at reduced density delta and T (K) from the derivatives of its two parts there.
State properties_from_parts(double T, double delta, const Derivatives& ideal,
                            const Derivatives& residual);

// The state of properties() with the derivatives of the two parts it was computed from.
struct StateWithParts {
  State state;
  Derivatives ideal, residual;
};
StateWithParts properties_with_parts(const ResidualIsotherm& residual, double T, double delta);

// The same at one state (T in K), its residual part by residual_point: for iterations that move
// the temperature at every step.
StateWithParts point_properties_with_parts(double T, double delta);

}  // namespace formulation2017
