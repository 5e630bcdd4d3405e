// Starting points for the states by pressure and h, s or u: tables of the liquid and vapour
// branches over ln p and T (finer about the critical point), built once on first use,
// interpolated by cubic Hermite polynomials in both and inverted along the isobar; and the side
// of the saturation curve a value lies on, from the saturated values at the tables' isobars.
#pragma once

#include <optional>

namespace formulation2017 {

// The property a state is sought by at constant pressure.
enum class PressureTarget { enthalpy, entropy, internal_energy };

// A temperature (K) and reduced density rho / critical_density.
struct StartPoint {
  double T, delta;
};

// An estimate of the state at p (kPa) on the liquid branch (liquid true: below the saturation
// temperature, or the dense fluid above the saturation range) or the vapour branch (above it,
// or below the triple-point pressure) whose property `target` equals value; nothing where the
// tables have no cell around it; log_p is binary64::log(p). Thread-safe; allocates nothing after
// the first call.
std::optional<StartPoint> pressure_start(bool liquid, PressureTarget target, double p, double log_p,
                                         double value);

// The branch the tables place value on at p (kPa) within the saturation pressures, where value lies
// beyond the saturated values of both phases there by more than their change across the tables'
// cell (interpolated in ln p from the isobars' saturated values), and its start as
// pressure_start's; nothing near the curve, between the saturated values or without a cell. A
// guess: the state reached from it is to be checked against the saturation curve at its own
// temperature.
struct BranchStart {
  bool liquid;
  StartPoint point;
};
std::optional<BranchStart> pressure_start_off_curve(PressureTarget target, double p, double log_p,
                                                    double value);

}  // namespace formulation2017
