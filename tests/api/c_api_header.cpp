// The C interface's header compiled as C++, beside the C test that calls this: the C states and
// saturation states carry every field of the C++ ones, bit for bit (NaN where the C++ field is
// NaN), at a liquid, a two-phase, a supercritical and a saturated state, and of a pair chosen at
// run time with the industrial viscosity.
#include <d2o/c_api.h>
#include <d2o/iapws2017.h>

#include <cmath>

namespace {

namespace iapws = d2o::iapws2017;

bool same(double c, double cxx) {
  return c == cxx || (std::isnan(c) && std::isnan(cxx));
}

bool same_state(const d2o_iapws2017_state& c, const iapws::State& cxx) {
  return same(c.p, cxx.p) && same(c.T, cxx.T) && same(c.rho, cxx.rho) && same(c.v, cxx.v) &&
         same(c.u, cxx.u) && same(c.h, cxx.h) && same(c.s, cxx.s) && same(c.cv, cxx.cv) &&
         same(c.cp, cxx.cp) && same(c.w, cxx.w) && c.phase == static_cast<int>(cxx.phase) &&
         same(c.x, cxx.x) && same(c.mu, cxx.mu) && same(c.k, cxx.k) && same(c.nu, cxx.nu) &&
         same(c.a, cxx.a) && same(c.Pr, cxx.Pr) && same(c.sigma, cxx.sigma) &&
         c.mu_extrapolated == (cxx.mu_extrapolated ? 1 : 0) &&
         c.k_extrapolated == (cxx.k_extrapolated ? 1 : 0);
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
             same(saturation.T, expected.T) && same(saturation.p, expected.p) &&
             same(saturation.sigma, expected.sigma) &&
             same_state(saturation.liquid, expected.liquid) &&
             same_state(saturation.vapour, expected.vapour);
  return all_same;
}
