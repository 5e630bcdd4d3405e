// The public API over the IAPWS-2017 formulation: its refusals become d2o::Error, and a state
// given by pressure and temperature is taken on its stable phase.
#include "d2o/iapws2017.h"

#include <cmath>
#include <optional>
#include <string>

#include "iapws/iapws2017.h"
#include "iapws/surface_tension.h"
#include "iapws/transport.h"

namespace d2o::iapws2017 {
namespace {

namespace modern = ::iapws2017;

// What a function was given, to tell a refusal of its range as one of temperature or pressure.
enum class Given { temperature, pressure, state };

// The kind of a refusal of the formulation for a call given P and T.
ErrorKind kind_of(const modern::Error& error, Given given, double T) {
  switch (error.kind()) {
    case modern::ErrorKind::out_of_range:
      if (given == Given::state)
        return T >= modern::min_temperature && T <= modern::max_temperature
                   ? ErrorKind::pressure_out_of_range
                   : ErrorKind::temperature_out_of_range;
      return given == Given::temperature ? ErrorKind::temperature_out_of_range
                                         : ErrorKind::pressure_out_of_range;
    case modern::ErrorKind::no_root:
      return ErrorKind::no_phase;
    case modern::ErrorKind::no_convergence:
      return ErrorKind::no_convergence;
  }
  return ErrorKind::floating_point;
}

[[noreturn]] void refuse_not_finite(const char* quantity, double value, const char* unit) {
  const std::string message = std::string("iapws2017: ") + quantity + " " +
                              modern::message_number(value) + " " + unit +
                              " is not a finite number";
  throw Error(ErrorKind::invalid_argument, message, 0, message, 0, "");
}

// Runs compute() for a call given P and T (the one that applies); a refusal of the formulation
// becomes d2o::Error with code 0, and its message as what(). A non-finite argument is refused
// first.
// Runs compute() for a call given T and the density: a refusal of the formulation's range is one of
// the temperature when T is outside it, else an invalid density.
template <class Compute>
auto guarded_at_density(double T, double rho, Compute compute) -> decltype(compute()) {
  if (!std::isfinite(T)) refuse_not_finite("temperature", T, "K");
  if (!std::isfinite(rho)) refuse_not_finite("density", rho, "kg/m3");
  try {
    return compute();
  } catch (const modern::Error& error) {
    const bool temperature_refused =
        !(T >= modern::min_temperature && T <= modern::max_temperature);
    const ErrorKind kind = error.kind() != modern::ErrorKind::out_of_range
                               ? kind_of(error, Given::state, T)
                           : temperature_refused ? ErrorKind::temperature_out_of_range
                                                 : ErrorKind::invalid_argument;
    throw Error(kind, error.what(), 0, error.what(), 0, "");
  }
}

template <class Compute>
auto guarded(Given given, double P, double T, Compute compute) -> decltype(compute()) {
  if (given != Given::temperature && !std::isfinite(P)) refuse_not_finite("pressure", P, "kPa");
  if (given != Given::pressure && !std::isfinite(T)) refuse_not_finite("temperature", T, "K");
  try {
    return compute();
  } catch (const modern::Error& error) {
    throw Error(kind_of(error, given, T), error.what(), 0, error.what(), 0, "");
  }
}

template <class Compute>
auto at_temperature(double T, Compute compute) -> decltype(compute()) {
  return guarded(Given::temperature, 0.0, T, compute);
}

template <class Compute>
auto at_pressure(double P, Compute compute) -> decltype(compute()) {
  return guarded(Given::pressure, P, 0.0, compute);
}

template <class Compute>
auto at_state(double P, double T, Compute compute) -> decltype(compute()) {
  return guarded(Given::state, P, T, compute);
}

// The root on one phase's branch, or nothing when that branch does not reach P.
std::optional<modern::State> branch_root(double P, double T, modern::Phase phase) {
  try {
    return modern::state_pt(P, T, phase);
  } catch (const modern::Error& error) {
    if (error.kind() != modern::ErrorKind::no_root) throw;
    return std::nullopt;
  }
}

double gibbs_energy(const modern::State& s) {
  return s.h - s.T * s.s;
}

// The stable state at P and T: of the roots that exist, the one of lower Gibbs energy, the
// vapour on a tie (at saturation). Below the saturation pressure the liquid root is metastable,
// above it the vapour root, and beyond a spinodal the branch has no root at all.
modern::State stable_state(double P, double T) {
  if (!(T < modern::critical_temperature)) return modern::state_pt(P, T, modern::Phase::vapour);
  const std::optional<modern::State> vapour = branch_root(P, T, modern::Phase::vapour);
  const std::optional<modern::State> liquid = branch_root(P, T, modern::Phase::liquid);
  if (!liquid) return vapour ? *vapour : modern::state_pt(P, T, modern::Phase::liquid);
  if (!vapour || gibbs_energy(*liquid) < gibbs_energy(*vapour)) return *liquid;
  return *vapour;
}

SaturationRow saturation_row(const modern::Saturation& s) {
  return {s.T, s.p, s.liquid.v(), s.vapour.v(), s.liquid.h, s.vapour.h, s.liquid.u, s.vapour.u};
}

}  // namespace

double saturation_pressure(double T) {
  return at_temperature(T, [T] { return modern::saturation_at_t(T).p; });
}

double saturation_temperature(double P) {
  return at_pressure(P, [P] { return modern::saturation_at_p(P).T; });
}

double density(double P, double T) {
  return at_state(P, T, [P, T] { return stable_state(P, T).rho; });
}

double internal_energy(double P, double T) {
  return at_state(P, T, [P, T] { return stable_state(P, T).u; });
}

double enthalpy(double P, double T) {
  return at_state(P, T, [P, T] { return stable_state(P, T).h; });
}

double entropy(double P, double T) {
  return at_state(P, T, [P, T] { return stable_state(P, T).s; });
}

double saturated_liquid_volume(double T) {
  return at_temperature(T, [T] { return modern::saturation_at_t(T).liquid.v(); });
}

double saturated_vapour_volume(double T) {
  return at_temperature(T, [T] { return modern::saturation_at_t(T).vapour.v(); });
}

double saturated_liquid_enthalpy(double T) {
  return at_temperature(T, [T] { return modern::saturation_at_t(T).liquid.h; });
}

double saturated_vapour_enthalpy(double T) {
  return at_temperature(T, [T] { return modern::saturation_at_t(T).vapour.h; });
}

SaturationRow saturation_row_by_temperature(double T) {
  return at_temperature(T, [T] { return saturation_row(modern::saturation_at_t(T)); });
}

SaturationRow saturation_row_by_pressure(double P) {
  return at_pressure(P, [P] { return saturation_row(modern::saturation_at_p(P)); });
}

SinglePhaseRow single_phase_row(double P, double T) {
  return at_state(P, T, [P, T] {
    const modern::State s = stable_state(P, T);
    return SinglePhaseRow{s.T, s.v(), s.h, s.u, s.s};
  });
}

double viscosity(double T, double rho, ViscosityForm form) {
  const modern::ViscosityForm modern_form =
      form == ViscosityForm::full ? modern::ViscosityForm::full : modern::ViscosityForm::industrial;
  return guarded_at_density(T, rho, [=] { return modern::viscosity(T, rho, modern_form); });
}

double thermal_conductivity(double T, double rho) {
  return guarded_at_density(T, rho, [=] { return modern::thermal_conductivity(T, rho); });
}

double surface_tension(double T) {
  return guarded(Given::temperature, 0.0, T, [T] { return modern::surface_tension(T); });
}

}  // namespace d2o::iapws2017
