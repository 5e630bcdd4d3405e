// Starting points for the states by pressure and h, s or u: tables of the liquid and vapour
// branches over ln p and T, built once on first use, interpolated by cubic Hermite polynomials in
// both and inverted along the isobar.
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

}  // namespace formulation2017
