// Transport properties of heavy water at one state: the viscosity and the thermal conductivity
// with their critical terms, the quantities derived from them, and the ranges of validity.
#include "iapws/transport.h"

#include <cmath>

#include "iapws/critical_enhancement.h"
#include "iapws/range.h"
#include "iapws/thermal_conductivity.h"

namespace formulation2017 {
namespace {

// Validity limits: the highest temperature, K, at and below a pressure, kPa.
struct Limit {
  double p, T;
};
// IAPWS R17-20.
constexpr Limit viscosity_limits[] = {{1.0e5, 775.0}, {2.0e5, 473.0}, {9.6e5, 373.0}};
// IAPWS R18-21.
constexpr Limit thermal_conductivity_limit = {2.5e5, 825.0};

// Pressure, kPa, of the triple point liquid-ice V-ice VI, where the ice VI melting curve starts.
constexpr double ice_vi_lowest_pressure = 634530.0;

// Throws Error out_of_range unless T is in range and rho is 0 (the dilute gas) or a density at
// which the equation is evaluated.
void require_dilute_or_dense(double T, double rho) {
  require_within(T, min_temperature, max_temperature, Quantity::temperature, "temperature", "K");
  if (rho != 0.0) require_density(rho);
}

// mu (uPa s) and k (mW/(m K)) at a state. The critical terms take the reduced isothermal slope
// (d p / d rho)_T / (R T) = w^2 cv / (cp R T), w in m/s and R T in kJ/kg = 1000 m2/s2, which is
// NaN or not positive wherever the state is mechanically unstable. Where the equation's
// continuation into the two-phase region gives cv <= 0 (an unstable state, even where
// dp/drho > 0 on a spurious loop) they are left out as well: they would take a negative cp.
struct MuAndK {
  double mu, k;
};
MuAndK mu_and_k(const State& state, ViscosityForm form) {
  const double stability =
      state.w * state.w * state.cv / (state.cp * 1000.0 * gas_constant * state.T);
  const double xi =
      state.cv > 0.0 ? correlation_length(state.T, state.rho / critical_density, stability) : 0.0;
  const double background = viscosity_background(state.T, state.rho);
  const double mu_full = background * viscosity_critical_factor(xi);
  const double k =
      thermal_conductivity_background(state.T, state.rho) +
      thermal_conductivity_critical(state.T, state.rho, state.cp, state.cv, mu_full, xi);
  return {form == ViscosityForm::full ? mu_full : background, k};
}

}  // namespace

double ice_vi_melting_pressure(double T) {
  const double theta = T / 275.748;
  return ice_vi_lowest_pressure * (1.0 - 1.276026 * (1.0 - theta * theta * theta * theta));
}

bool viscosity_in_range(double T, double p) {
  // Above the triple point liquid-ice V-ice VI the liquid borders on ice VI.
  if (p > ice_vi_lowest_pressure && !(p <= ice_vi_melting_pressure(T))) return false;
  for (const Limit& limit : viscosity_limits)
    if (at_most_pressure(p, limit.p) && T <= limit.T) return true;
  return false;
}

bool thermal_conductivity_in_range(double T, double p) {
  return at_most_pressure(p, thermal_conductivity_limit.p) && T <= thermal_conductivity_limit.T;
}

Transport transport(const State& state, ViscosityForm form) {
  const MuAndK values = mu_and_k(state, form);
  return {values.mu,
          values.k,
          values.mu / state.rho,
          values.k / (state.rho * state.cp),
          state.cp * values.mu / values.k,
          !viscosity_in_range(state.T, state.p),
          !thermal_conductivity_in_range(state.T, state.p)};
}

Transport transport_rho_t(double rho, double T, ViscosityForm form) {
  State state = state_rho_t(rho, T);
  state.rho = rho;  // not delta rhoc, which may differ from rho in the last bit
  return transport(state, form);
}

double viscosity(double T, double rho, ViscosityForm form) {
  require_dilute_or_dense(T, rho);
  if (rho == 0.0) return viscosity_background(T, 0.0);
  return transport_rho_t(rho, T, form).mu;
}

double thermal_conductivity(double T, double rho) {
  require_dilute_or_dense(T, rho);
  if (rho == 0.0) return thermal_conductivity_background(T, 0.0);
  return transport_rho_t(rho, T, ViscosityForm::full).k;
}

}  // namespace formulation2017
