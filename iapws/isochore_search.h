// The temperature at which the formulation's internal energy takes a given value along one
// isochore, for the states given by density and internal energy.
#pragma once

#include <optional>

#include "iapws/formulation.h"
#include "iapws/reduced_helmholtz.h"

namespace formulation2017 {

// The state of the formulation at reduced density delta (within the evaluated densities) whose
// internal energy is u (kJ/kg): the single-phase equation solved in T between
// min_vapour_temperature and max_temperature, whether or not the state is stable there, and
// the state evaluated there directly (the numbers of properties() at that T and delta).
// Nothing when the search does not end on a root to the rounding of u. Remembers nothing but a
// table of u on a grid of T and delta made on first use.
std::optional<State> isochore_root(double delta, double u);

// The temperature, K, of that search on the isochore whose residual part is given, before its
// state is evaluated and checked (nothing where the steps do not converge), with the
// temperature factors of the last point its steps evaluated. Remembers nothing but that table.
struct IsochoreTemperature {
  double T;
  TemperatureFactors factors;
  IdealFactors ideal;
};
std::optional<IsochoreTemperature> isochore_temperature(const ResidualIsochore& residual,
                                                        double delta, double u);

// The state at the temperature found, evaluated from the factors of the steps' last point
// (nearby_temperature_factors: within a few roundings of properties(residual, T, delta)), when
// it has u to the rounding.
std::optional<State> isochore_state(const ResidualIsochore& residual,
                                    const IsochoreTemperature& found, double delta, double u);

}  // namespace formulation2017
