// The public API over the IAPWS-2017 formulation: its refusals become d2o::Error, and a state
// given by pressure and temperature is taken on its stable phase.
#include "d2o/iapws2017.h"

#include <cmath>
#include <limits>
#include <string>

#include "d2o/tables.h"
#include "iapws/derivatives.h"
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
              same_quantity(formulation::Quantity::vapour_fraction, Quantity::vapour_fraction) &&
              same_quantity(formulation::Quantity::internal_energy, Quantity::internal_energy));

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

// Runs compute() for a pair given neither as P nor as T: a refusal of the range is one of the
// temperature or the pressure when it names that quantity, else an invalid argument.
template <class Compute>
auto by_refused_quantity(Compute compute) -> decltype(compute()) {
  try {
    return compute();
  } catch (const formulation::Error& error) {
    ErrorKind kind = kind_of(error, Given::state, 0.0);
    if (error.kind() == formulation::ErrorKind::out_of_range) {
      const formulation::Quantity refused = error.refused().quantity;
      kind = refused == formulation::Quantity::temperature ? ErrorKind::temperature_out_of_range
             : refused == formulation::Quantity::pressure  ? ErrorKind::pressure_out_of_range
                                                           : ErrorKind::invalid_argument;
    }
    throw Error(kind, error.what(), 0, error.what(), 0, "", public_refusal(error.refused()));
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

// The formulation's state of a public one, its slopes from the named coefficients.
formulation::State internal_state(const State& s) {
  formulation::State out{.T = s.T,
                         .rho = s.rho,
                         .p = s.p,
                         .u = s.u,
                         .h = s.h,
                         .s = s.s,
                         .cv = s.cv,
                         .cp = s.cp,
                         .w = s.w,
                         .dp_dT = kNaN,
                         .dp_drho = kNaN,
                         .du_drho = kNaN,
                         .dh_drho = kNaN};
  formulation::set_slopes(
      out, {s.kappa_T, s.alpha_p, s.mu_JT, s.isentropic_exponent, s.internal_pressure});
  return out;
}

// What a state computes besides its thermodynamic properties.
enum class Extent { with_transport, thermodynamic };

// The public state of s with its named coefficients, its transport properties (none where cp is
// NaN, two phases, or when only the thermodynamic properties are asked for) and, for a two-phase or
// saturated state (x not NaN), the surface tension at its temperature.
State public_state(const formulation::State& s, Phase phase, double x, ViscosityForm form,
                   Extent extent = Extent::with_transport) {
  const formulation::Coefficients c = formulation::coefficients(s);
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
            .k_extrapolated = false,
            .kappa_T = c.kappa_T,
            .alpha_p = c.alpha_p,
            .mu_JT = c.mu_JT,
            .isentropic_exponent = c.isentropic_exponent,
            .internal_pressure = c.internal_pressure};
  if (extent == Extent::with_transport && !std::isnan(s.cp)) {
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

State public_state(const formulation::StableState& s, ViscosityForm form,
                   Extent extent = Extent::with_transport) {
  return public_state(s.state, phase_of(s.phase), s.x, form, extent);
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
  return at_temperature(T, [T] {
    return formulation::saturated_state_at_t(T, formulation::DensityRoot::liquid).v();
  });
}

double saturated_vapour_volume(double T) {
  return at_temperature(T, [T] {
    return formulation::saturated_state_at_t(T, formulation::DensityRoot::vapour).v();
  });
}

double saturated_liquid_enthalpy(double T) {
  return at_temperature(
      T, [T] { return formulation::saturated_state_at_t(T, formulation::DensityRoot::liquid).h; });
}

double saturated_vapour_enthalpy(double T) {
  return at_temperature(
      T, [T] { return formulation::saturated_state_at_t(T, formulation::DensityRoot::vapour).h; });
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
  return state(Pair::pT, P, T, Properties::all, form);
}

State state_trho(double T, double rho, ViscosityForm form) {
  return state(Pair::Trho, T, rho, Properties::all, form);
}

State state_ph(double P, double h, ViscosityForm form) {
  return state(Pair::ph, P, h, Properties::all, form);
}

State state_ps(double P, double s, ViscosityForm form) {
  return state(Pair::ps, P, s, Properties::all, form);
}

State state_pu(double P, double u, ViscosityForm form) {
  return state(Pair::pu, P, u, Properties::all, form);
}

State state_rhou(double rho, double u, ViscosityForm form) {
  return state(Pair::rhou, rho, u, Properties::all, form);
}

State state_hs(double h, double s, ViscosityForm form) {
  return state(Pair::hs, h, s, Properties::all, form);
}

State state_px(double P, double x, ViscosityForm form) {
  return state(Pair::px, P, x, Properties::all, form);
}

State state_tx(double T, double x, ViscosityForm form) {
  return state(Pair::Tx, T, x, Properties::all, form);
}

State state(Pair pair, double a, double b, Properties properties, ViscosityForm form) {
  const Extent extent =
      properties == Properties::all ? Extent::with_transport : Extent::thermodynamic;
  auto made = [=](const formulation::StableState& s) { return public_state(s, form, extent); };
  switch (pair) {
    case Pair::pT:
      return at_state(a, b, [=] { return made(formulation::stable_state_pt(a, b)); });
    case Pair::Trho:
      return guarded_at_density(a, b, [=] { return made(formulation::stable_state_trho(a, b)); });
    case Pair::ph:
      require_finite(Quantity::enthalpy, "specific enthalpy", b, "kJ/kg");
      return at_pressure(a, [=] { return made(formulation::stable_state_ph(a, b)); });
    case Pair::ps:
      require_finite(Quantity::entropy, "specific entropy", b, "kJ/(kg K)");
      return at_pressure(a, [=] { return made(formulation::stable_state_ps(a, b)); });
    case Pair::pu:
      require_finite(Quantity::internal_energy, "specific internal energy", b, "kJ/kg");
      return at_pressure(a, [=] { return made(formulation::stable_state_pu(a, b)); });
    case Pair::rhou:
      require_finite(Quantity::density, "density", a, "kg/m3");
      require_finite(Quantity::internal_energy, "specific internal energy", b, "kJ/kg");
      return by_refused_quantity([=] { return made(formulation::stable_state_rhou(a, b)); });
    case Pair::hs:
      require_finite(Quantity::enthalpy, "specific enthalpy", a, "kJ/kg");
      require_finite(Quantity::entropy, "specific entropy", b, "kJ/(kg K)");
      return by_refused_quantity([=] { return made(formulation::stable_state_hs(a, b)); });
    case Pair::px:
      require_finite(Quantity::vapour_fraction, "vapour fraction", b, "");
      return at_pressure(a, [=] { return made(formulation::stable_state_px(a, b)); });
    case Pair::Tx:
      require_finite(Quantity::vapour_fraction, "vapour fraction", b, "");
      return at_temperature(a, [=] { return made(formulation::stable_state_tx(a, b)); });
  }
  const std::string message = "iapws2017: not a pair of the enumeration Pair";
  throw Error(ErrorKind::invalid_argument, message, 0, message, 0, "", {});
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

namespace {

// The public variables: the two enumerations name the same quantities in the same order.
constexpr bool same_variable(formulation::Variable internal, Variable variable) {
  return static_cast<int>(internal) == static_cast<int>(variable);
}
static_assert(same_variable(formulation::Variable::p, Variable::p) &&
              same_variable(formulation::Variable::T, Variable::T) &&
              same_variable(formulation::Variable::rho, Variable::rho) &&
              same_variable(formulation::Variable::v, Variable::v) &&
              same_variable(formulation::Variable::u, Variable::u) &&
              same_variable(formulation::Variable::h, Variable::h) &&
              same_variable(formulation::Variable::s, Variable::s));

formulation::Variable internal_variable(Variable variable) {
  return static_cast<formulation::Variable>(variable);
}

// "(dh/dp)_T", for the messages.
std::string derivative_name(Variable of, Variable with_respect_to, Variable holding) {
  return std::string("(d") + formulation::variable_name(internal_variable(of)) + "/d" +
         formulation::variable_name(internal_variable(with_respect_to)) + ")_" +
         formulation::variable_name(internal_variable(holding));
}

}  // namespace

const char* variable_name(Variable variable) {
  return formulation::variable_name(internal_variable(variable));
}

double derivative(const State& state, Variable of, Variable with_respect_to, Variable holding) {
  if (!formulation::independent(internal_variable(with_respect_to), internal_variable(holding))) {
    const std::string message = "iapws2017: " + derivative_name(of, with_respect_to, holding) +
                                ": " + variable_name(with_respect_to) + " cannot vary while " +
                                variable_name(holding) + " is held";
    throw Error(ErrorKind::invalid_argument, message, 0, message, 0, "");
  }
  if (std::isnan(state.kappa_T)) {
    const std::string message =
        "iapws2017: " + derivative_name(of, with_respect_to, holding) +
        " of a two-phase state (x = " + formulation::message_number(state.x) +
        "): single-phase derivatives only; saturation_derivatives() gives the slopes along the "
        "saturation curve";
    throw Error(ErrorKind::no_phase, message, 0, message, 0, "",
                {Quantity::vapour_fraction, state.x});
  }
  return formulation::partial_derivative(internal_state(state), internal_variable(of),
                                         internal_variable(with_respect_to),
                                         internal_variable(holding));
}

SaturationDerivatives saturation_derivatives(const Saturation& saturation) {
  const formulation::SaturationSlopes slopes =
      formulation::saturation_slopes({saturation.T, saturation.p, internal_state(saturation.liquid),
                                      internal_state(saturation.vapour)});
  return {slopes.dp_dT, slopes.drho_liquid_dT, slopes.drho_vapour_dT, slopes.dh_liquid_dp,
          slopes.dh_vapour_dp};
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
