// The public API over the IAPWS-2017 formulation: its refusals become d2o::Error, and a state
// given by pressure and temperature is taken on its stable phase.
#include "d2o/iapws2017.h"

#include <cmath>
#include <limits>
#include <string>

#include "d2o/tables.h"
#include "iapws/formulation.h"
#include "iapws/ice.h"
#include "iapws/range.h"
#include "iapws/reduced_helmholtz.h"
#include "iapws/stable_state.h"
#include "iapws/surface_tension.h"
#include "iapws/transport.h"

namespace d2o::iapws2017 {
namespace {

namespace formulation = ::formulation2017;

// What a function was given, to tell a refusal of its range as one of temperature or pressure.
enum class Given { temperature, pressure, state };

// The kind of a refusal of the formulation for a call given P and T.
ErrorKind kind_of(const formulation::Error& error, Given given, double T) {
  switch (error.kind()) {
    case formulation::ErrorKind::out_of_range:
      if (given == Given::state)
        return T >= formulation::min_temperature && T <= formulation::max_temperature
                   ? ErrorKind::pressure_out_of_range
                   : ErrorKind::temperature_out_of_range;
      return given == Given::temperature ? ErrorKind::temperature_out_of_range
                                         : ErrorKind::pressure_out_of_range;
    case formulation::ErrorKind::no_root:
      return ErrorKind::no_phase;
    case formulation::ErrorKind::no_convergence:
      return ErrorKind::no_convergence;
    case formulation::ErrorKind::solid:
      return ErrorKind::solid_phase;
  }
  return ErrorKind::floating_point;
}

// The public form of what the formulation refused: the two enumerations name the same
// quantities in the same order.
constexpr bool same_quantity(formulation::Quantity internal, Quantity quantity) {
  return static_cast<int>(internal) == static_cast<int>(quantity);
}
static_assert(same_quantity(formulation::Quantity::none, Quantity::none) &&
              same_quantity(formulation::Quantity::temperature, Quantity::temperature) &&
              same_quantity(formulation::Quantity::pressure, Quantity::pressure) &&
              same_quantity(formulation::Quantity::density, Quantity::density) &&
              same_quantity(formulation::Quantity::enthalpy, Quantity::enthalpy) &&
              same_quantity(formulation::Quantity::entropy, Quantity::entropy) &&
              same_quantity(formulation::Quantity::vapour_fraction, Quantity::vapour_fraction));

Refusal public_refusal(const formulation::Refused& refused) {
  return {static_cast<Quantity>(refused.quantity), refused.value, refused.limit};
}

// The ice of a solid refusal, by the numbers of its curves; none for a refusal of another
// kind, or of a solid state the curves did not find (a flash's).
Solid public_solid(const formulation::Error& error) {
  const formulation::SolidState& solid = error.solid();
  if (error.kind() != formulation::ErrorKind::solid || std::isnan(solid.T)) return {};
  return {static_cast<Ice>(static_cast<int>(solid.ice) + 1), solid.T, solid.sublimation_pressure,
          solid.melting_pressure};
}
static_assert(static_cast<int>(Ice::ih) == static_cast<int>(formulation::Ice::ih) + 1 &&
              static_cast<int>(Ice::iii) == static_cast<int>(formulation::Ice::iii) + 1 &&
              static_cast<int>(Ice::v) == static_cast<int>(formulation::Ice::v) + 1 &&
              static_cast<int>(Ice::vi) == static_cast<int>(formulation::Ice::vi) + 1);

// The public error of a refusal of the formulation, of the kind given.
Error public_error(const formulation::Error& error, ErrorKind kind) {
  return Error(kind, error.what(), 0, error.what(), 0, "", public_refusal(error.refused()),
               public_solid(error));
}

[[noreturn]] void refuse_not_finite(Quantity quantity, const char* name, double value,
                                    const char* unit) {
  const std::string message = std::string("iapws2017: ") + name + " " +
                              formulation::message_number(value) + (*unit ? " " : "") + unit +
                              " is not a finite number";
  throw Error(ErrorKind::invalid_argument, message, 0, message, 0, "", {quantity, value});
}

// Refuses an argument other than P and T that is not a finite number.
void require_finite(Quantity quantity, const char* name, double value, const char* unit) {
  if (!std::isfinite(value)) refuse_not_finite(quantity, name, value, unit);
}

// Runs compute() for a call given P and T (the one that applies); a refusal of the formulation
// becomes d2o::Error with code 0, and its message as what(). A non-finite argument is refused
// first.
// Runs compute() for a call given T and the density: a refusal of the formulation's range is one of
// the temperature when T is outside it, else an invalid density.
template <class Compute>
auto guarded_at_density(double T, double rho, Compute compute) -> decltype(compute()) {
  if (!std::isfinite(T)) refuse_not_finite(Quantity::temperature, "temperature", T, "K");
  if (!std::isfinite(rho)) refuse_not_finite(Quantity::density, "density", rho, "kg/m3");
  try {
    return compute();
  } catch (const formulation::Error& error) {
    const bool temperature_refused =
        !(T >= formulation::min_temperature && T <= formulation::max_temperature);
    const ErrorKind kind = error.kind() != formulation::ErrorKind::out_of_range
                               ? kind_of(error, Given::state, T)
                           : temperature_refused ? ErrorKind::temperature_out_of_range
                                                 : ErrorKind::invalid_argument;
    throw public_error(error, kind);
  }
}

template <class Compute>
auto guarded(Given given, double P, double T, Compute compute) -> decltype(compute()) {
  if (given != Given::temperature && !std::isfinite(P))
    refuse_not_finite(Quantity::pressure, "pressure", P, "kPa");
  if (given != Given::pressure && !std::isfinite(T))
    refuse_not_finite(Quantity::temperature, "temperature", T, "K");
  try {
    return compute();
  } catch (const formulation::Error& error) {
    throw public_error(error, kind_of(error, given, T));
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

// The stable state at P and T: below the critical temperature the liquid or the vapour, the
// vapour on the saturation curve itself.
formulation::State stable_state(double P, double T) {
  return formulation::stable_state_pt(P, T).state;
}

// The public phase: the two enumerations name the same phases in the same order.
constexpr bool same_phase(formulation::Phase internal, Phase phase) {
  return static_cast<int>(internal) == static_cast<int>(phase);
}
static_assert(same_phase(formulation::Phase::liquid, Phase::liquid) &&
              same_phase(formulation::Phase::vapour, Phase::vapour) &&
              same_phase(formulation::Phase::supercritical, Phase::supercritical) &&
              same_phase(formulation::Phase::two_phase, Phase::two_phase));

Phase phase_of(formulation::Phase phase) {
  return static_cast<Phase>(phase);
}

formulation::ViscosityForm modern_form(ViscosityForm form) {
  return form == ViscosityForm::full ? formulation::ViscosityForm::full
                                     : formulation::ViscosityForm::industrial;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The public state of s with its transport properties (none where cp is NaN, two phases) and,
// for a two-phase or saturated state (x not NaN), the surface tension at its temperature.
State public_state(const formulation::State& s, Phase phase, double x, ViscosityForm form) {
  State out{.p = s.p,
            .T = s.T,
            .rho = s.rho,
            .v = s.v(),
            .u = s.u,
            .h = s.h,
            .s = s.s,
            .cv = s.cv,
            .cp = s.cp,
            .w = s.w,
            .phase = phase,
            .x = x,
            .mu = kNaN,
            .k = kNaN,
            .nu = kNaN,
            .a = kNaN,
            .Pr = kNaN,
            .sigma = kNaN,
            .mu_extrapolated = false,
            .k_extrapolated = false};
  if (!std::isnan(s.cp)) {
    const formulation::Transport t = formulation::transport(s, modern_form(form));
    out.mu = t.mu;
    out.k = t.k;
    out.nu = t.nu;
    out.a = t.a;
    out.Pr = t.Pr;
    out.mu_extrapolated = t.mu_extrapolated;
    out.k_extrapolated = t.k_extrapolated;
  }
  if (!std::isnan(x)) out.sigma = formulation::surface_tension(s.T);
  return out;
}

State public_state(const formulation::StableState& s, ViscosityForm form) {
  return public_state(s.state, phase_of(s.phase), s.x, form);
}

HelmholtzPart public_part(const formulation::Derivatives& d) {
  return {d.phi, d.d, d.dd, d.t, d.tt, d.dt};
}

// Both phases stand at the saturation temperature: the vapour takes the liquid's surface tension
// (one evaluation for the two).
Saturation public_saturation(const formulation::Saturation& s, ViscosityForm form) {
  const State liquid = public_state(s.liquid, Phase::liquid, 0.0, form);
  State vapour = public_state(s.vapour, Phase::vapour, kNaN, form);
  vapour.x = 1.0;
  vapour.sigma = liquid.sigma;
  return {s.T, s.p, liquid, vapour, liquid.sigma};
}

SaturationRow saturation_row(const formulation::Saturation& s) {
  return {s.T, s.p, s.liquid.v(), s.vapour.v(), s.liquid.h, s.vapour.h, s.liquid.u, s.vapour.u};
}

}  // namespace

double saturation_pressure(double T) {
  return at_temperature(T, [T] { return formulation::saturation_pressure_at_t(T); });
}

double saturation_temperature(double P) {
  return at_pressure(P, [P] { return formulation::saturation_temperature_at_p(P); });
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
  return at_temperature(T, [T] { return formulation::saturation_at_t(T).liquid.v(); });
}

double saturated_vapour_volume(double T) {
  return at_temperature(T, [T] { return formulation::saturation_at_t(T).vapour.v(); });
}

double saturated_liquid_enthalpy(double T) {
  return at_temperature(T, [T] { return formulation::saturation_at_t(T).liquid.h; });
}

double saturated_vapour_enthalpy(double T) {
  return at_temperature(T, [T] { return formulation::saturation_at_t(T).vapour.h; });
}

SaturationRow saturation_row_by_temperature(double T) {
  return at_temperature(T, [T] { return saturation_row(formulation::saturation_at_t(T)); });
}

SaturationRow saturation_row_by_pressure(double P) {
  return at_pressure(P, [P] { return saturation_row(formulation::saturation_at_p(P)); });
}

SinglePhaseRow single_phase_row(double P, double T) {
  return at_state(P, T, [P, T] {
    const formulation::State s = stable_state(P, T);
    return SinglePhaseRow{s.T, s.v(), s.h, s.u, s.s};
  });
}

double viscosity(double T, double rho, ViscosityForm form) {
  return guarded_at_density(T, rho,
                            [=] { return formulation::viscosity(T, rho, modern_form(form)); });
}

double thermal_conductivity(double T, double rho) {
  return guarded_at_density(T, rho, [=] { return formulation::thermal_conductivity(T, rho); });
}

double surface_tension(double T) {
  return guarded(Given::temperature, 0.0, T, [T] { return formulation::surface_tension(T); });
}

const char* phase_name(Phase phase) {
  switch (phase) {
    case Phase::liquid:
      return "liquid";
    case Phase::vapour:
      return "vapour";
    case Phase::supercritical:
      return "supercritical";
    case Phase::two_phase:
      return "two-phase";
  }
  return "";
}

State state_pt(double P, double T, ViscosityForm form) {
  return at_state(P, T, [=] { return public_state(formulation::stable_state_pt(P, T), form); });
}

State state_trho(double T, double rho, ViscosityForm form) {
  return guarded_at_density(
      T, rho, [=] { return public_state(formulation::stable_state_trho(T, rho), form); });
}

State state_ph(double P, double h, ViscosityForm form) {
  require_finite(Quantity::enthalpy, "specific enthalpy", h, "kJ/kg");
  return at_pressure(P, [=] { return public_state(formulation::stable_state_ph(P, h), form); });
}

State state_ps(double P, double s, ViscosityForm form) {
  require_finite(Quantity::entropy, "specific entropy", s, "kJ/(kg K)");
  return at_pressure(P, [=] { return public_state(formulation::stable_state_ps(P, s), form); });
}

State state_px(double P, double x, ViscosityForm form) {
  require_finite(Quantity::vapour_fraction, "vapour fraction", x, "");
  return at_pressure(P, [=] { return public_state(formulation::stable_state_px(P, x), form); });
}

State state_tx(double T, double x, ViscosityForm form) {
  require_finite(Quantity::vapour_fraction, "vapour fraction", x, "");
  return at_temperature(T, [=] { return public_state(formulation::stable_state_tx(T, x), form); });
}

Saturation saturation_by_temperature(double T, ViscosityForm form) {
  return at_temperature(T,
                        [=] { return public_saturation(formulation::saturation_at_t(T), form); });
}

Saturation saturation_by_pressure(double P, ViscosityForm form) {
  return at_pressure(P, [=] { return public_saturation(formulation::saturation_at_p(P), form); });
}

ReducedHelmholtz reduced_helmholtz(double T, double rho) {
  return guarded_at_density(T, rho, [T, rho] {
    formulation::require_within(T, formulation::min_vapour_temperature,
                                formulation::max_temperature, formulation::Quantity::temperature,
                                "temperature", "K");
    formulation::require_density(rho);
    const double delta = rho / formulation::critical_density;
    const double tau = formulation::critical_temperature / T;
    return ReducedHelmholtz{delta, tau, public_part(formulation::ideal_part(delta, tau)),
                            public_part(formulation::residual_part(delta, tau))};
  });
}

// The states of the IAPWS-2017 tables (d2o/tables.h).

double reference_temperature() {
  return formulation::triple_point_temperature;
}

Isobar table_isobar(double P) {
  return at_pressure(P, [P] {
    formulation::require_pressure(P);
    try {
      const double T = formulation::saturation_at_p(P).T;
      return Isobar{T, T};
    } catch (const formulation::Error&) {
      constexpr double kInfinity = std::numeric_limits<double>::infinity();
      return Isobar{kNaN, P < formulation::triple_point_pressure ? -kInfinity : kInfinity};
    }
  });
}

State table_state(double P, double T, double phase_boundary, ViscosityForm form) {
  return at_state(P, T, [=] {
    if (T < formulation::triple_point_temperature)
      return public_state(formulation::stable_state_pt(P, T), form);
    formulation::require_below_ice_vi(P, T);
    const bool liquid = T < phase_boundary;
    const formulation::State s = formulation::state_pt(
        P, T, liquid ? formulation::DensityRoot::liquid : formulation::DensityRoot::vapour);
    return public_state(s, phase_of(formulation::fluid_phase(s.p, T, liquid)), kNaN, form);
  });
}

}  // namespace d2o::iapws2017

namespace d2o {

// The public ice, from ih, names the formulation's in its order (public_solid).
const char* ice_name(Ice ice) {
  if (ice == Ice::none) return "";
  return formulation2017::ice_name(static_cast<formulation2017::Ice>(static_cast<int>(ice) - 1));
}

}  // namespace d2o
