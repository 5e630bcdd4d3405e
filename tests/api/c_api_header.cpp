// The C interface's header compiled as C++, beside the C test that calls this: the C states,
// saturation states and slopes carry every field of the C++ ones, in the same order, bit for bit
// (NaN where the C++ field is NaN), at a liquid, a two-phase, a supercritical and a saturated
// state, and of a pair chosen at run time with the industrial viscosity. Each struct is taken apart
// by a structured binding naming every field, which no longer compiles once either side gains or
// loses one.
#include <d2o/c_api.h>
#include <d2o/iapws2017.h>

#include <cmath>

namespace {

namespace iapws = d2o::iapws2017;

bool same(double c, double cxx) {
  return c == cxx || (std::isnan(c) && std::isnan(cxx));
}

bool same(int c, bool cxx) {
  return c == (cxx ? 1 : 0);
}

bool same(int c, iapws::Phase cxx) {
  return c == static_cast<int>(cxx);
}

bool same_state(const d2o_iapws2017_state& c, const iapws::State& cxx) {
  const auto& [p, T, rho, v, u, h, s, cv, cp, w, phase, x, mu, k, nu, a, Pr, sigma, mu_extrapolated,
               k_extrapolated, kappa_T, alpha_p, mu_JT, isentropic_exponent, internal_pressure] = c;
  const auto& [p_, T_, rho_, v_, u_, h_, s_, cv_, cp_, w_, phase_, x_, mu_, k_, nu_, a_, Pr_,
               sigma_, mu_extrapolated_, k_extrapolated_, kappa_T_, alpha_p_, mu_JT_,
               isentropic_exponent_, internal_pressure_] = cxx;
  return same(p, p_) && same(T, T_) && same(rho, rho_) && same(v, v_) && same(u, u_) &&
         same(h, h_) && same(s, s_) && same(cv, cv_) && same(cp, cp_) && same(w, w_) &&
         same(phase, phase_) && same(x, x_) && same(mu, mu_) && same(k, k_) && same(nu, nu_) &&
         same(a, a_) && same(Pr, Pr_) && same(sigma, sigma_) &&
         same(mu_extrapolated, mu_extrapolated_) && same(k_extrapolated, k_extrapolated_) &&
         same(kappa_T, kappa_T_) && same(alpha_p, alpha_p_) && same(mu_JT, mu_JT_) &&
         same(isentropic_exponent, isentropic_exponent_) &&
         same(internal_pressure, internal_pressure_);
}

bool same_saturation(const d2o_iapws2017_saturation& c, const iapws::Saturation& cxx) {
  const auto& [T, p, liquid, vapour, sigma] = c;
  const auto& [T_, p_, liquid_, vapour_, sigma_] = cxx;
  return same(T, T_) && same(p, p_) && same_state(liquid, liquid_) && same_state(vapour, vapour_) &&
         same(sigma, sigma_);
}

bool same_slopes(const d2o_iapws2017_saturation_slopes& c,
                 const iapws::SaturationDerivatives& cxx) {
  const auto& [dp_dT, drho_liquid_dT, drho_vapour_dT, dh_liquid_dp, dh_vapour_dp] = c;
  const auto& [dp_dT_, drho_liquid_dT_, drho_vapour_dT_, dh_liquid_dp_, dh_vapour_dp_] = cxx;
  return same(dp_dT, dp_dT_) && same(drho_liquid_dT, drho_liquid_dT_) &&
         same(drho_vapour_dT, drho_vapour_dT_) && same(dh_liquid_dp, dh_liquid_dp_) &&
         same(dh_vapour_dp, dh_vapour_dp_);
}

}  // namespace

extern "C" int c_api_header_compiles_as_cxx(void) {
  d2o_iapws2017_state state{};
  bool all_same = d2o_iapws2017_state_pt(1000.0, 400.0, &state) == D2O_OK &&
                  same_state(state, iapws::state_pt(1000.0, 400.0));
  all_same = all_same && d2o_iapws2017_state_ph(1000.0, 1500.0, &state) == D2O_OK &&
             same_state(state, iapws::state_ph(1000.0, 1500.0));
  // Beyond the viscosity's range (775 K at 100 MPa and below): mu extrapolated.
  all_same = all_same && d2o_iapws2017_state_pt(1e5, 800.0, &state) == D2O_OK &&
             state.mu_extrapolated == 1 && same_state(state, iapws::state_pt(1e5, 800.0));
  // The derivative of a C state is that of the C++ state it was stored from.
  double dh_dp = 0;
  all_same = all_same &&
             d2o_iapws2017_derivative(&state, D2O_VARIABLE_H, D2O_VARIABLE_P, D2O_VARIABLE_T,
                                      &dh_dp) == D2O_OK &&
             dh_dp == iapws::derivative(iapws::state_pt(1e5, 800.0), iapws::Variable::h,
                                        iapws::Variable::p, iapws::Variable::T);
  // A pair chosen at run time, with the industrial viscosity, near the critical point where its
  // form differs from the full one.
  all_same = all_same &&
             d2o_iapws2017_state_by_pair(D2O_PAIR_TRHO, 643.9, 356.0, D2O_PROPERTIES_ALL,
                                         D2O_VISCOSITY_INDUSTRIAL, &state) == D2O_OK &&
             same_state(state, iapws::state(iapws::Pair::Trho, 643.9, 356.0, iapws::Properties::all,
                                            iapws::ViscosityForm::industrial)) &&
             state.mu != iapws::state_trho(643.9, 356.0).mu;
  d2o_iapws2017_saturation saturation{};
  const iapws::Saturation expected = iapws::saturation_by_pressure(1000.0);
  all_same = all_same && d2o_iapws2017_saturation_by_pressure(1000.0, &saturation) == D2O_OK &&
             same_saturation(saturation, expected);
  d2o_iapws2017_saturation_slopes slopes{};
  all_same = all_same && d2o_iapws2017_saturation_derivatives(&saturation, &slopes) == D2O_OK &&
             same_slopes(slopes, iapws::saturation_derivatives(expected));
  return all_same;
}
