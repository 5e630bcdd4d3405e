// The one description of each result struct the modules bind (python/fields.h): its Python
// class's name and docstring, and a line per field with its attribute's name, the member and
// what it is with its unit. A field added to a struct needs its line here, nowhere else.
#pragma once

#include <tuple>

#include "d2o/d2o.h"
#include "d2o/iapws2017.h"
#include "python/fields.h"

namespace python {

template <class Real>
struct Description<d2o::BasicSaturationRow<Real>> {
  using Row = d2o::BasicSaturationRow<Real>;
  static constexpr const char* name = "SaturationRow";
  static constexpr const char* doc =
      "One row of a saturation table: temperature (K), pressure (kPa), liquid_volume and "
      "vapour_volume (m3/kg), liquid_enthalpy, vapour_enthalpy, liquid_internal_energy and "
      "vapour_internal_energy (kJ/kg).";
  static constexpr auto fields = std::tuple{
      field("temperature", &Row::temperature, "temperature, K"),
      field("pressure", &Row::pressure, "pressure, kPa"),
      field("liquid_volume", &Row::liquid_volume, "specific volume of the liquid, m3/kg"),
      field("vapour_volume", &Row::vapour_volume, "specific volume of the vapour, m3/kg"),
      field("liquid_enthalpy", &Row::liquid_enthalpy, "specific enthalpy of the liquid, kJ/kg"),
      field("vapour_enthalpy", &Row::vapour_enthalpy, "specific enthalpy of the vapour, kJ/kg"),
      field("liquid_internal_energy", &Row::liquid_internal_energy,
            "specific internal energy of the liquid, kJ/kg"),
      field("vapour_internal_energy", &Row::vapour_internal_energy,
            "specific internal energy of the vapour, kJ/kg"),
  };
};

template <class Real>
struct Description<d2o::BasicSinglePhaseRow<Real>> {
  using Row = d2o::BasicSinglePhaseRow<Real>;
  static constexpr const char* name = "SinglePhaseRow";
  static constexpr const char* doc =
      "One row of a single-phase table: temperature (K), volume (m3/kg), enthalpy and "
      "internal_energy (kJ/kg), entropy (kJ/(kg K)).";
  static constexpr auto fields = std::tuple{
      field("temperature", &Row::temperature, "temperature, K"),
      field("volume", &Row::volume, "specific volume, m3/kg"),
      field("enthalpy", &Row::enthalpy, "specific enthalpy, kJ/kg"),
      field("internal_energy", &Row::internal_energy, "specific internal energy, kJ/kg"),
      field("entropy", &Row::entropy, "specific entropy, kJ/(kg K)"),
  };
};

template <>
struct Description<d2o::iapws2017::State> {
  using State = d2o::iapws2017::State;
  static constexpr const char* name = "State";
  static constexpr const char* doc =
      "A state: p (kPa), T (K), rho (kg/m3), v (m3/kg), u and h (kJ/kg), s, cv and cp "
      "(kJ/(kg K)), w (m/s), phase ('liquid', 'vapour', 'supercritical' or 'two-phase') and x, "
      "the vapour mass fraction in the two-phase region (0 and 1 for the saturated states of a "
      "Saturation), NaN elsewhere. A two-phase state has the mass-weighted v, u, h, s and NaN "
      "for cv, cp and w, except at x = 0 and x = 1. Transport properties: mu, the viscosity "
      "(uPa s, IAPWS R17-20), k, the thermal conductivity (mW/(m K), IAPWS R18-21), nu = mu / "
      "rho and a = k / (rho cp), the kinematic viscosity and the thermal diffusivity (mm2/s), "
      "and Pr = cp mu / k, NaN where cp is; sigma, the surface tension (mN/m, IAPWS "
      "R5-85(1994)) at the saturation temperature of a two-phase or saturated state, NaN "
      "elsewhere; mu_extrapolated and k_extrapolated, True outside the ranges of validity "
      "(viscosity: above the melting curve to 775 K at p <= 100 MPa, to 473 K at p <= 200 "
      "MPa, to 373 K at p <= 960 MPa; thermal conductivity: to 825 K at p <= 250 MPa). Named "
      "coefficients, NaN where cp is: kappa_T, the isothermal compressibility (1/MPa), alpha_p, "
      "the isobaric expansivity (1/K), mu_JT, the Joule-Thomson coefficient (K/MPa), "
      "isentropic_exponent, -(v/p)(dp/dv)_s, and internal_pressure, (du/dv)_T (MPa).";
  static constexpr auto fields = std::tuple{
      field("p", &State::p, "pressure, kPa"),
      field("T", &State::T, "temperature, K"),
      field("rho", &State::rho, "density, kg/m3"),
      field("v", &State::v, "specific volume, m3/kg"),
      field("u", &State::u, "specific internal energy, kJ/kg"),
      field("h", &State::h, "specific enthalpy, kJ/kg"),
      field("s", &State::s, "specific entropy, kJ/(kg K)"),
      field("cv", &State::cv, "isochoric heat capacity, kJ/(kg K)"),
      field("cp", &State::cp, "isobaric heat capacity, kJ/(kg K)"),
      field("w", &State::w, "speed of sound, m/s"),
      field("phase", &State::phase,
            "'liquid', 'vapour', 'supercritical' or 'two-phase'; '' where not computed"),
      field("x", &State::x, "vapour mass fraction in the two-phase region, NaN elsewhere"),
      field("mu", &State::mu, "viscosity, uPa s"),
      field("k", &State::k, "thermal conductivity, mW/(m K)"),
      field("nu", &State::nu, "kinematic viscosity mu / rho, mm2/s"),
      field("a", &State::a, "thermal diffusivity k / (rho cp), mm2/s"),
      field("Pr", &State::Pr, "Prandtl number cp mu / k"),
      field("sigma", &State::sigma, "surface tension at the saturation temperature, mN/m"),
      field("mu_extrapolated", &State::mu_extrapolated,
            "True outside the viscosity's range of validity"),
      field("k_extrapolated", &State::k_extrapolated,
            "True outside the thermal conductivity's range of validity"),
      field("kappa_T", &State::kappa_T, "isothermal compressibility -(1/v)(dv/dp)_T, 1/MPa"),
      field("alpha_p", &State::alpha_p, "isobaric expansivity (1/v)(dv/dT)_p, 1/K"),
      field("mu_JT", &State::mu_JT, "Joule-Thomson coefficient (dT/dp)_h, K/MPa"),
      field("isentropic_exponent", &State::isentropic_exponent,
            "isentropic exponent -(v/p)(dp/dv)_s = rho w^2 / p"),
      field("internal_pressure", &State::internal_pressure,
            "internal pressure (du/dv)_T = T (dp/dT)_v - p, MPa"),
  };
};

template <>
struct Description<d2o::iapws2017::Saturation> {
  using Saturation = d2o::iapws2017::Saturation;
  static constexpr const char* name = "Saturation";
  static constexpr const char* doc =
      "A saturation state: T (K), p (kPa), the States liquid and vapour of the two saturated "
      "phases, and sigma, the surface tension at T (mN/m).";
  static constexpr auto fields = std::tuple{
      field("T", &Saturation::T, "saturation temperature, K"),
      field("p", &Saturation::p, "saturation pressure, kPa"),
      field("liquid", &Saturation::liquid, "the saturated liquid, a State"),
      field("vapour", &Saturation::vapour, "the saturated vapour, a State"),
      field("sigma", &Saturation::sigma, "surface tension at T, mN/m"),
  };
};

template <>
struct Description<d2o::iapws2017::HelmholtzPart> {
  using Part = d2o::iapws2017::HelmholtzPart;
  static constexpr const char* name = "HelmholtzPart";
  static constexpr const char* doc =
      "One part of the reduced Helmholtz energy: phi and its derivatives d, dd (in delta), t, "
      "tt (in tau) and dt.";
  static constexpr auto fields = std::tuple{
      field("phi", &Part::phi, "the part of phi = f / (R T)"),
      field("d", &Part::d, "d phi / d delta"),
      field("dd", &Part::dd, "d2 phi / d delta2"),
      field("t", &Part::t, "d phi / d tau"),
      field("tt", &Part::tt, "d2 phi / d tau2"),
      field("dt", &Part::dt, "d2 phi / d delta d tau"),
  };
};

template <>
struct Description<d2o::iapws2017::ReducedHelmholtz> {
  using Helmholtz = d2o::iapws2017::ReducedHelmholtz;
  static constexpr const char* name = "ReducedHelmholtz";
  static constexpr const char* doc =
      "delta = rho / rhoc, tau = Tc / T, and the HelmholtzParts ideal and residual.";
  static constexpr auto fields = std::tuple{
      field("delta", &Helmholtz::delta, "reduced density rho / rhoc"),
      field("tau", &Helmholtz::tau, "inverse reduced temperature Tc / T"),
      field("ideal", &Helmholtz::ideal, "the ideal-gas part, a HelmholtzPart"),
      field("residual", &Helmholtz::residual, "the residual part, a HelmholtzPart"),
  };
};

template <>
struct Description<d2o::iapws2017::SaturationDerivatives> {
  using Slopes = d2o::iapws2017::SaturationDerivatives;
  static constexpr const char* name = "SaturationDerivatives";
  static constexpr const char* doc =
      "The slopes along the saturation curve: dp_dT (kPa/K), drho_liquid_dT and drho_vapour_dT "
      "(kg/(m3 K)), dh_liquid_dp and dh_vapour_dp ((kJ/kg)/kPa).";
  static constexpr auto fields = std::tuple{
      field("dp_dT", &Slopes::dp_dT, "slope of the saturation pressure, kPa/K"),
      field("drho_liquid_dT", &Slopes::drho_liquid_dT,
            "slope of the saturated liquid's density, kg/(m3 K)"),
      field("drho_vapour_dT", &Slopes::drho_vapour_dT,
            "slope of the saturated vapour's density, kg/(m3 K)"),
      field("dh_liquid_dp", &Slopes::dh_liquid_dp,
            "slope of the saturated liquid's enthalpy in pressure, (kJ/kg)/kPa"),
      field("dh_vapour_dp", &Slopes::dh_vapour_dp,
            "slope of the saturated vapour's enthalpy in pressure, (kJ/kg)/kPa"),
  };
};

}  // namespace python
