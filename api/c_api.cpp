// The C interface over the public C++ API: each function runs its C++ counterpart, stores its
// result through the caller's pointer, and turns every exception into the kind it returns and the
// calling thread's last failure (its words in a fixed buffer, its refusal as numbers).
#include "d2o/c_api.h"

#include <cstdio>
#include <limits>
#include <new>

#include "d2o/d2o.h"

namespace {

namespace iapws = d2o::iapws2017;

// The C kinds are the C++ ones, in the same order, after D2O_OK.
constexpr int c_kind(d2o::ErrorKind kind) {
  return static_cast<int>(kind) + 1;
}
static_assert(c_kind(d2o::ErrorKind::temperature_out_of_range) == D2O_TEMPERATURE_OUT_OF_RANGE &&
              c_kind(d2o::ErrorKind::pressure_out_of_range) == D2O_PRESSURE_OUT_OF_RANGE &&
              c_kind(d2o::ErrorKind::no_starting_density) == D2O_NO_STARTING_DENSITY &&
              c_kind(d2o::ErrorKind::no_convergence) == D2O_NO_CONVERGENCE &&
              c_kind(d2o::ErrorKind::no_phase) == D2O_NO_PHASE &&
              c_kind(d2o::ErrorKind::solid_phase) == D2O_SOLID_PHASE &&
              c_kind(d2o::ErrorKind::floating_point) == D2O_FLOATING_POINT &&
              c_kind(d2o::ErrorKind::invalid_argument) == D2O_INVALID_ARGUMENT);
static_assert(static_cast<int>(d2o::Quantity::vapour_fraction) == D2O_QUANTITY_VAPOUR_FRACTION &&
              static_cast<int>(d2o::Quantity::temperature) == D2O_QUANTITY_TEMPERATURE &&
              static_cast<int>(d2o::Quantity::internal_energy) == D2O_QUANTITY_INTERNAL_ENERGY);
static_assert(static_cast<int>(iapws::Phase::two_phase) == D2O_PHASE_TWO_PHASE &&
              static_cast<int>(iapws::Phase::liquid) == D2O_PHASE_LIQUID);
static_assert(static_cast<int>(iapws::Pair::pT) == D2O_PAIR_PT &&
              static_cast<int>(iapws::Pair::rhou) == D2O_PAIR_RHOU &&
              static_cast<int>(iapws::Pair::Tx) == D2O_PAIR_TX);
static_assert(static_cast<int>(iapws::Properties::thermodynamic) == D2O_PROPERTIES_THERMODYNAMIC);
static_assert(static_cast<int>(iapws::Variable::p) == D2O_VARIABLE_P &&
              static_cast<int>(iapws::Variable::T) == D2O_VARIABLE_T &&
              static_cast<int>(iapws::Variable::rho) == D2O_VARIABLE_RHO &&
              static_cast<int>(iapws::Variable::v) == D2O_VARIABLE_V &&
              static_cast<int>(iapws::Variable::u) == D2O_VARIABLE_U &&
              static_cast<int>(iapws::Variable::h) == D2O_VARIABLE_H &&
              static_cast<int>(iapws::Variable::s) == D2O_VARIABLE_S);

// The calling thread's last failure: its words, cut to the buffer, and its refusal. Plain
// storage, set up without a constructor and left without a destructor, whatever the thread.
constexpr std::size_t kMessageCapacity = 512;
thread_local char last_message[kMessageCapacity];
thread_local d2o_refusal last_refusal = {D2O_QUANTITY_NONE,
                                         std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::quiet_NaN()};

// Records a failure of the calling thread, its words the printf-style format and arguments, and
// returns its kind.
template <class... Arguments>
int fail(int kind, const d2o::Refusal& refusal, const char* format, Arguments... arguments) {
  std::snprintf(last_message, kMessageCapacity, format, arguments...);
  last_refusal = {static_cast<int>(refusal.quantity), refusal.value, refusal.limit};
  return kind;
}

// Runs compute() for the C function `function` and stores its result in *out; a failure is
// recorded and returned as its kind, a NULL out refused before anything is computed.
template <class Result, class Compute>
int deliver(const char* function, Result* out, Compute compute) {
  if (out == nullptr)
    return fail(D2O_INVALID_ARGUMENT, {}, "%s: the result pointer is NULL", function);
  try {
    *out = compute();
    return D2O_OK;
  } catch (const d2o::Error& error) {
    return fail(c_kind(error.kind()), error.refusal(), "%s", error.what());
  } catch (const std::bad_alloc&) {
    return fail(D2O_RUNTIME_FAILURE, {}, "%s: out of memory", function);
  } catch (...) {
    return fail(D2O_RUNTIME_FAILURE, {}, "%s: the C++ run-time failed", function);
  }
}

d2o_saturation_row c_row(const d2o::SaturationRow& r) {
  return {r.temperature,     r.pressure,        r.liquid_volume,          r.vapour_volume,
          r.liquid_enthalpy, r.vapour_enthalpy, r.liquid_internal_energy, r.vapour_internal_energy};
}

d2o_single_phase_values c_row(const d2o::SinglePhaseRow& r) {
  return {r.temperature, r.volume, r.enthalpy, r.internal_energy, r.entropy};
}

d2o_iapws2017_saturation_row c_row(const iapws::SaturationRow& r) {
  return {r.temperature,     r.pressure,        r.liquid_volume,          r.vapour_volume,
          r.liquid_enthalpy, r.vapour_enthalpy, r.liquid_internal_energy, r.vapour_internal_energy};
}

d2o_iapws2017_single_phase_values c_row(const iapws::SinglePhaseRow& r) {
  return {r.temperature, r.volume, r.enthalpy, r.internal_energy, r.entropy};
}

d2o_iapws2017_state c_state(const iapws::State& s) {
  return {.p = s.p,
          .T = s.T,
          .rho = s.rho,
          .v = s.v,
          .u = s.u,
          .h = s.h,
          .s = s.s,
          .cv = s.cv,
          .cp = s.cp,
          .w = s.w,
          .phase = static_cast<int>(s.phase),
          .x = s.x,
          .mu = s.mu,
          .k = s.k,
          .nu = s.nu,
          .a = s.a,
          .Pr = s.Pr,
          .sigma = s.sigma,
          .mu_extrapolated = s.mu_extrapolated ? 1 : 0,
          .k_extrapolated = s.k_extrapolated ? 1 : 0,
          .kappa_T = s.kappa_T,
          .alpha_p = s.alpha_p,
          .mu_JT = s.mu_JT,
          .isentropic_exponent = s.isentropic_exponent,
          .internal_pressure = s.internal_pressure};
}

// The C++ state of a C state, field for field (the inverse of c_state).
iapws::State cxx_state(const d2o_iapws2017_state& s) {
  return {.p = s.p,
          .T = s.T,
          .rho = s.rho,
          .v = s.v,
          .u = s.u,
          .h = s.h,
          .s = s.s,
          .cv = s.cv,
          .cp = s.cp,
          .w = s.w,
          .phase = static_cast<iapws::Phase>(s.phase),
          .x = s.x,
          .mu = s.mu,
          .k = s.k,
          .nu = s.nu,
          .a = s.a,
          .Pr = s.Pr,
          .sigma = s.sigma,
          .mu_extrapolated = s.mu_extrapolated != 0,
          .k_extrapolated = s.k_extrapolated != 0,
          .kappa_T = s.kappa_T,
          .alpha_p = s.alpha_p,
          .mu_JT = s.mu_JT,
          .isentropic_exponent = s.isentropic_exponent,
          .internal_pressure = s.internal_pressure};
}

// A d2o_variable as the C++ one; false for a value of none.
bool cxx_variable(int variable, iapws::Variable* out) {
  if (variable < D2O_VARIABLE_P || variable > D2O_VARIABLE_S) return false;
  *out = static_cast<iapws::Variable>(variable);
  return true;
}

d2o_iapws2017_saturation c_saturation(const iapws::Saturation& s) {
  return {s.T, s.p, c_state(s.liquid), c_state(s.vapour), s.sigma};
}

d2o_iapws2017_helmholtz_part c_part(const iapws::HelmholtzPart& p) {
  return {p.phi, p.d, p.dd, p.t, p.tt, p.dt};
}

bool is_viscosity_form(int form) {
  return form == D2O_VISCOSITY_FULL || form == D2O_VISCOSITY_INDUSTRIAL;
}

iapws::ViscosityForm cxx_form(int form) {
  return form == D2O_VISCOSITY_FULL ? iapws::ViscosityForm::full : iapws::ViscosityForm::industrial;
}

int refuse_viscosity_form(const char* function, int form) {
  return fail(D2O_INVALID_ARGUMENT, {}, "%s: form %d is neither full (0) nor industrial (1)",
              function, form);
}

// A state of the C++ API, given by a pair, as a C state.
template <iapws::State (*state_of)(double, double, iapws::ViscosityForm)>
int state_by_pair(const char* function, double first, double second, d2o_iapws2017_state* out) {
  return deliver(function, out,
                 [=] { return c_state(state_of(first, second, iapws::ViscosityForm::full)); });
}

}  // namespace

extern "C" {

const char* d2o_error_message(void) {
  return last_message;
}

int d2o_error_refusal(d2o_refusal* refusal) {
  if (refusal == nullptr)
    return fail(D2O_INVALID_ARGUMENT, {}, "%s: the result pointer is NULL", __func__);
  *refusal = last_refusal;
  return D2O_OK;
}

const char* d2o_error_kind_name(int kind) {
  if (kind == D2O_OK) return "ok";
  if (kind == D2O_RUNTIME_FAILURE) return "runtime_failure";
  if (kind < D2O_TEMPERATURE_OUT_OF_RANGE || kind > D2O_INVALID_ARGUMENT) return "unknown";
  return d2o::to_string(static_cast<d2o::ErrorKind>(kind - 1));
}

const char* d2o_quantity_name(int quantity) {
  if (quantity < D2O_QUANTITY_NONE || quantity > D2O_QUANTITY_INTERNAL_ENERGY) return "unknown";
  return d2o::to_string(static_cast<d2o::Quantity>(quantity));
}

const char* d2o_version(void) {
  return D2O_VERSION_STRING;
}

int d2o_saturation_pressure(float T, float* P) {
  return deliver(__func__, P, [=] { return d2o::saturation_pressure(T); });
}

int d2o_saturation_temperature(float P, float* T) {
  return deliver(__func__, T, [=] { return d2o::saturation_temperature(P); });
}

int d2o_density(float P, float T, float* rho) {
  return deliver(__func__, rho, [=] { return d2o::density(P, T); });
}

int d2o_internal_energy(float P, float T, float* u) {
  return deliver(__func__, u, [=] { return d2o::internal_energy(P, T); });
}

int d2o_enthalpy(float P, float T, float* h) {
  return deliver(__func__, h, [=] { return d2o::enthalpy(P, T); });
}

int d2o_entropy(float P, float T, float* s) {
  return deliver(__func__, s, [=] { return d2o::entropy(P, T); });
}

int d2o_saturated_liquid_volume(float T, float* v) {
  return deliver(__func__, v, [=] { return d2o::saturated_liquid_volume(T); });
}

int d2o_saturated_vapour_volume(float T, float* v) {
  return deliver(__func__, v, [=] { return d2o::saturated_vapour_volume(T); });
}

int d2o_saturated_liquid_enthalpy(float T, float* h) {
  return deliver(__func__, h, [=] { return d2o::saturated_liquid_enthalpy(T); });
}

int d2o_saturated_vapour_enthalpy(float T, float* h) {
  return deliver(__func__, h, [=] { return d2o::saturated_vapour_enthalpy(T); });
}

int d2o_saturation_row_by_temperature(float T, d2o_saturation_row* row) {
  return deliver(__func__, row, [=] { return c_row(d2o::saturation_row_by_temperature(T)); });
}

int d2o_saturation_row_by_pressure(float P, d2o_saturation_row* row) {
  return deliver(__func__, row, [=] { return c_row(d2o::saturation_row_by_pressure(P)); });
}

int d2o_single_phase_row(float P, float T, d2o_single_phase_values* row) {
  return deliver(__func__, row, [=] { return c_row(d2o::single_phase_row(P, T)); });
}

int d2o_iapws2017_saturation_pressure(double T, double* p) {
  return deliver(__func__, p, [=] { return iapws::saturation_pressure(T); });
}

int d2o_iapws2017_saturation_temperature(double p, double* T) {
  return deliver(__func__, T, [=] { return iapws::saturation_temperature(p); });
}

int d2o_iapws2017_density(double p, double T, double* rho) {
  return deliver(__func__, rho, [=] { return iapws::density(p, T); });
}

int d2o_iapws2017_internal_energy(double p, double T, double* u) {
  return deliver(__func__, u, [=] { return iapws::internal_energy(p, T); });
}

int d2o_iapws2017_enthalpy(double p, double T, double* h) {
  return deliver(__func__, h, [=] { return iapws::enthalpy(p, T); });
}

int d2o_iapws2017_entropy(double p, double T, double* s) {
  return deliver(__func__, s, [=] { return iapws::entropy(p, T); });
}

int d2o_iapws2017_saturated_liquid_volume(double T, double* v) {
  return deliver(__func__, v, [=] { return iapws::saturated_liquid_volume(T); });
}

int d2o_iapws2017_saturated_vapour_volume(double T, double* v) {
  return deliver(__func__, v, [=] { return iapws::saturated_vapour_volume(T); });
}

int d2o_iapws2017_saturated_liquid_enthalpy(double T, double* h) {
  return deliver(__func__, h, [=] { return iapws::saturated_liquid_enthalpy(T); });
}

int d2o_iapws2017_saturated_vapour_enthalpy(double T, double* h) {
  return deliver(__func__, h, [=] { return iapws::saturated_vapour_enthalpy(T); });
}

int d2o_iapws2017_saturation_row_by_temperature(double T, d2o_iapws2017_saturation_row* row) {
  return deliver(__func__, row, [=] { return c_row(iapws::saturation_row_by_temperature(T)); });
}

int d2o_iapws2017_saturation_row_by_pressure(double p, d2o_iapws2017_saturation_row* row) {
  return deliver(__func__, row, [=] { return c_row(iapws::saturation_row_by_pressure(p)); });
}

int d2o_iapws2017_single_phase_row(double p, double T, d2o_iapws2017_single_phase_values* row) {
  return deliver(__func__, row, [=] { return c_row(iapws::single_phase_row(p, T)); });
}

int d2o_iapws2017_viscosity(double T, double rho, int form, double* mu) {
  if (!is_viscosity_form(form)) return refuse_viscosity_form(__func__, form);
  return deliver(__func__, mu, [=] { return iapws::viscosity(T, rho, cxx_form(form)); });
}

int d2o_iapws2017_thermal_conductivity(double T, double rho, double* k) {
  return deliver(__func__, k, [=] { return iapws::thermal_conductivity(T, rho); });
}

int d2o_iapws2017_surface_tension(double T, double* sigma) {
  return deliver(__func__, sigma, [=] { return iapws::surface_tension(T); });
}

const char* d2o_iapws2017_phase_name(int phase) {
  if (phase < D2O_PHASE_LIQUID || phase > D2O_PHASE_TWO_PHASE) return "";
  return iapws::phase_name(static_cast<iapws::Phase>(phase));
}

int d2o_iapws2017_state_pt(double p, double T, d2o_iapws2017_state* state) {
  return state_by_pair<iapws::state_pt>(__func__, p, T, state);
}

int d2o_iapws2017_state_trho(double T, double rho, d2o_iapws2017_state* state) {
  return state_by_pair<iapws::state_trho>(__func__, T, rho, state);
}

int d2o_iapws2017_state_ph(double p, double h, d2o_iapws2017_state* state) {
  return state_by_pair<iapws::state_ph>(__func__, p, h, state);
}

int d2o_iapws2017_state_ps(double p, double s, d2o_iapws2017_state* state) {
  return state_by_pair<iapws::state_ps>(__func__, p, s, state);
}

int d2o_iapws2017_state_px(double p, double x, d2o_iapws2017_state* state) {
  return state_by_pair<iapws::state_px>(__func__, p, x, state);
}

int d2o_iapws2017_state_tx(double T, double x, d2o_iapws2017_state* state) {
  return state_by_pair<iapws::state_tx>(__func__, T, x, state);
}

int d2o_iapws2017_state_pu(double p, double u, d2o_iapws2017_state* state) {
  return state_by_pair<iapws::state_pu>(__func__, p, u, state);
}

int d2o_iapws2017_state_rhou(double rho, double u, d2o_iapws2017_state* state) {
  return state_by_pair<iapws::state_rhou>(__func__, rho, u, state);
}

int d2o_iapws2017_state_hs(double h, double s, d2o_iapws2017_state* state) {
  return state_by_pair<iapws::state_hs>(__func__, h, s, state);
}

int d2o_iapws2017_state_by_pair(int pair, double a, double b, int properties, int form,
                                d2o_iapws2017_state* state) {
  if (pair < D2O_PAIR_PT || pair > D2O_PAIR_TX)
    return fail(D2O_INVALID_ARGUMENT, {}, "%s: pair %d is none of 0 to 8 (enum d2o_pair)", __func__,
                pair);
  if (properties != D2O_PROPERTIES_ALL && properties != D2O_PROPERTIES_THERMODYNAMIC)
    return fail(D2O_INVALID_ARGUMENT, {},
                "%s: properties %d are neither all (0) nor thermodynamic (1)", __func__,
                properties);
  if (!is_viscosity_form(form)) return refuse_viscosity_form(__func__, form);
  return deliver(__func__, state, [=] {
    return c_state(iapws::state(static_cast<iapws::Pair>(pair), a, b,
                                static_cast<iapws::Properties>(properties), cxx_form(form)));
  });
}

int d2o_iapws2017_saturation_by_temperature(double T, d2o_iapws2017_saturation* saturation) {
  return deliver(__func__, saturation,
                 [=] { return c_saturation(iapws::saturation_by_temperature(T)); });
}

int d2o_iapws2017_saturation_by_pressure(double p, d2o_iapws2017_saturation* saturation) {
  return deliver(__func__, saturation,
                 [=] { return c_saturation(iapws::saturation_by_pressure(p)); });
}

const char* d2o_iapws2017_variable_name(int variable) {
  iapws::Variable cxx;
  return cxx_variable(variable, &cxx) ? iapws::variable_name(cxx) : "";
}

int d2o_iapws2017_derivative(const d2o_iapws2017_state* state, int of, int with_respect_to,
                             int holding, double* value) {
  if (state == nullptr) return fail(D2O_INVALID_ARGUMENT, {}, "%s: the state is NULL", __func__);
  iapws::Variable variables[3];
  const int given[3] = {of, with_respect_to, holding};
  for (int i = 0; i < 3; ++i)
    if (!cxx_variable(given[i], &variables[i]))
      return fail(D2O_INVALID_ARGUMENT, {}, "%s: variable %d is none of p (0) to s (6)", __func__,
                  given[i]);
  return deliver(__func__, value, [&] {
    return iapws::derivative(cxx_state(*state), variables[0], variables[1], variables[2]);
  });
}

int d2o_iapws2017_saturation_derivatives(const d2o_iapws2017_saturation* saturation,
                                         d2o_iapws2017_saturation_slopes* slopes) {
  if (saturation == nullptr)
    return fail(D2O_INVALID_ARGUMENT, {}, "%s: the saturation state is NULL", __func__);
  return deliver(__func__, slopes, [&] {
    const iapws::SaturationDerivatives d =
        iapws::saturation_derivatives({saturation->T, saturation->p, cxx_state(saturation->liquid),
                                       cxx_state(saturation->vapour), saturation->sigma});
    return d2o_iapws2017_saturation_slopes{d.dp_dT, d.drho_liquid_dT, d.drho_vapour_dT,
                                           d.dh_liquid_dp, d.dh_vapour_dp};
  });
}

int d2o_iapws2017_reduced_helmholtz(double T, double rho,
                                    d2o_iapws2017_helmholtz_energy* helmholtz) {
  return deliver(__func__, helmholtz, [=] {
    const iapws::ReducedHelmholtz r = iapws::reduced_helmholtz(T, rho);
    return d2o_iapws2017_helmholtz_energy{r.delta, r.tau, c_part(r.ideal), c_part(r.residual)};
  });
}

}  // extern "C"
