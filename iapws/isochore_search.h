// The temperature at which the formulation's internal energy takes a given value along one
// isochore, for the states given by density and internal energy.
#pragma once

#include <optional>

#include "iapws/formulation.h"
#include "iapws/reduced_helmholtz.h"

namespace formulation2017 {

// The state of the formulation at reduced density delta (within the evaluated densities) whose
// internal energy is u (kJ/kg): the single-phase equation solved in T between
// min_vapour_temperature and max_temperature, whether or not the state is stable there.
// Nothing when the search does not end on a root to the rounding of u. Remembers nothing but a
// table of u on a grid of T and delta made on first use.
std::optional<State> isochore_root(double delta, double u);

// The temperature, K, of that search on the isochore whose residual part is given, before its
// state is evaluated and checked (nothing where the steps do not converge), and the state at it
// when it has u to the rounding. Remember nothing but that table.
std::optional<double> isochore_temperature(const ResidualIsochore& residual, double delta,
                                           double u);
std::optional<State> isochore_state(const ResidualIsochore& residual, double T, double delta,
                                    double u);

}  // namespace formulation2017
