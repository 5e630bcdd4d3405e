// The density and saturation solvers of the IAPWS-2017 formulation: both roots where both
// phases can exist, refusal outside the range or beyond a spinodal, termination near the
// critical point, the saturation conditions themselves, and clean floating-point flags.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>

#include "extended/conditions.h"
#include "iapws/formulation.h"

namespace formulation2017 {
namespace {

double gibbs(const State& s) {
  return s.h - s.T * s.s;
}

// p(rho, T) = p to the rounding of the equation: a residual of 1e-12 in Z = p / (rho R T).
void expect_root(const State& s, double p) {
  EXPECT_NEAR(pressure(s.rho, s.T), p, 1e-12 * s.rho * gas_constant * s.T) << "T = " << s.T;
}

// Pressures below the saturation pressure; saturation values from the reference table.
struct BelowSaturation {
  double T, p;    // K, kPa
  double vf, vg;  // saturated liquid and vapour volumes at T, m3/kg
};
constexpr BelowSaturation below_saturation[] = {
    {280.0, 0.5, 0.000904433722124, 141.149760418},        // psat 0.823 kPa
    {450.0, 500.0, 0.0010129340295, 0.189079594171},       // psat 921.2 kPa
    {625.0, 16000.0, 0.00162764397571, 0.0071901221669},   // psat 17211.8 kPa
    {640.0, 20600.0, 0.00198906732909, 0.00455668058396},  // psat 20669.7 kPa
};

TEST(DensitySolver, LiquidAndVapourRootsBelowSaturationPressure) {
  for (const BelowSaturation& c : below_saturation) {
    SCOPED_TRACE("T = " + std::to_string(c.T) + " K, p = " + std::to_string(c.p) + " kPa");
    const State vapour = state_pt(c.p, c.T, DensityRoot::vapour);
    const State liquid = state_pt(c.p, c.T, DensityRoot::liquid);
    expect_root(vapour, c.p);
    expect_root(liquid, c.p);
    // Below saturation the vapour is less dense than the saturated vapour, yet denser than
    // the ideal gas (Z < 1 below the Boyle temperature); the superheated liquid is a little
    // less dense than the saturated liquid (not a root of the equation's spurious loops).
    EXPECT_LT(vapour.rho, 1.0 / c.vg);
    EXPECT_GT(vapour.rho, c.p / (gas_constant * c.T));
    EXPECT_LT(liquid.rho, 1.0 / c.vf);
    EXPECT_GT(liquid.rho, 0.9 / c.vf);
    // Both roots lie on rising branches (real speed of sound, cp above cv), and the vapour is
    // the stable phase: lower Gibbs energy.
    for (const State& s : {vapour, liquid}) {
      EXPECT_GT(s.w, 0.0);
      EXPECT_GT(s.cp, s.cv);
    }
    EXPECT_LT(gibbs(vapour), gibbs(liquid));
  }
}

struct RefusedCall {
  const char* call;
  std::function<void()> run;
  ErrorKind kind;
};

TEST(DensitySolver, RefusesStatesOutsideTheRangeOrBeyondASpinodal) {
  const RefusedCall cases[] = {
      {"T below the triple point", [] { state_pt(100.0, 276.9, DensityRoot::liquid); },
       ErrorKind::out_of_range},
      {"T above 825 K", [] { state_pt(100.0, 826.0, DensityRoot::vapour); },
       ErrorKind::out_of_range},
      {"T not a number", [] { state_pt(100.0, NAN, DensityRoot::vapour); },
       ErrorKind::out_of_range},
      {"p zero", [] { state_pt(0.0, 300.0, DensityRoot::vapour); }, ErrorKind::out_of_range},
      {"p above 1200 MPa", [] { state_pt(1.3e6, 300.0, DensityRoot::liquid); },
       ErrorKind::out_of_range},
      {"rho zero", [] { state_rho_t(0.0, 300.0); }, ErrorKind::out_of_range},
      {"rho negative", [] { pressure(-5.0, 300.0); }, ErrorKind::out_of_range},
      {"rho at which p exceeds 1200 MPa", [] { state_rho_t(2000.0, 300.0); },
       ErrorKind::out_of_range},
      {"saturation below the triple point", [] { saturation_at_t(276.9); },
       ErrorKind::out_of_range},
      {"saturation at the critical temperature", [] { saturation_at_t(critical_temperature); },
       ErrorKind::out_of_range},
      {"saturation below the triple-point pressure", [] { saturation_at_p(0.5); },
       ErrorKind::out_of_range},
      {"saturation above the critical pressure", [] { saturation_at_p(22000.0); },
       ErrorKind::out_of_range},
      // 20 MPa is over twenty times the saturation pressure at 450 K, 100 kPa far below it at
      // 640 K: beyond the vapour and the liquid spinodal.
      {"vapour at 20 MPa, 450 K", [] { state_pt(20000.0, 450.0, DensityRoot::vapour); },
       ErrorKind::no_root},
      {"liquid at 100 kPa, 640 K", [] { state_pt(100.0, 640.0, DensityRoot::liquid); },
       ErrorKind::no_root},
  };
  for (const RefusedCall& c : cases) {
    try {
      c.run();
      ADD_FAILURE() << c.call << ": no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.kind(), c.kind) << c.call << ": " << e.what();
    }
  }
}

struct NearCritical {
  double T, p;  // K, kPa
};

TEST(DensitySolver, EndsNearTheCriticalPoint) {
  const NearCritical cases[] = {
      {critical_temperature, critical_pressure},
      {critical_temperature - 1e-4, 21661.80},
      {critical_temperature - 1e-6, 21661.83},
      {critical_temperature + 1e-6, 21661.83},
      {643.9, 21661.8},
      {643.8, 21649.2},
  };
  for (const NearCritical& c : cases) {
    for (const DensityRoot phase : {DensityRoot::liquid, DensityRoot::vapour}) {
      SCOPED_TRACE("T = " + std::to_string(c.T) + " K, p = " + std::to_string(c.p) + " kPa, " +
                   (phase == DensityRoot::liquid ? "liquid" : "vapour"));
      const auto start = std::chrono::steady_clock::now();
      try {
        expect_root(state_pt(c.p, c.T, phase), c.p);
      } catch (const Error& e) {
        EXPECT_EQ(e.kind(), ErrorKind::no_root) << e.what();  // beyond a spinodal
      }
      EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
  }
  // At and above the critical temperature there is one root, whatever the phase asked for.
  EXPECT_EQ(state_pt(critical_pressure, critical_temperature, DensityRoot::liquid).rho,
            state_pt(critical_pressure, critical_temperature, DensityRoot::vapour).rho);
}

TEST(Saturation, EqualPressureAndGibbsEnergyFromTriplePointToCriticalPoint) {
  const double temperatures[] = {min_temperature, 300.0,  400.0,
                                 500.0,           600.0,  640.0,
                                 643.8,           643.84, max_saturation_temperature};
  for (const double T : temperatures) {
    SCOPED_TRACE("T = " + std::to_string(T) + " K");
    const Saturation s = saturation_at_t(T);
    expect_root(s.liquid, s.p);
    expect_root(s.vapour, s.p);
    EXPECT_NEAR(gibbs(s.liquid), gibbs(s.vapour), 1e-11 * gas_constant * T);
    EXPECT_GT(s.liquid.rho, critical_density);
    EXPECT_LT(s.vapour.rho, critical_density);
    // The same state by pressure.
    EXPECT_NEAR(saturation_at_p(s.p).T, T, 1e-9);
  }
}

// Zero point of the formulation's energies: u = 0 and s = 0 for the saturated liquid at the
// triple-point temperature (to the rounding of the published constants a1 and a2).
TEST(Saturation, ReferenceStateIsTheSaturatedLiquidAtTheTriplePoint) {
  const Saturation s = saturation_at_t(triple_point_temperature);
  EXPECT_NEAR(s.liquid.u, 0.0, 1e-9);
  EXPECT_NEAR(s.liquid.s, 0.0, 1e-12);
}

// The legacy console turns a pending division-by-zero, overflow or invalid-operation condition
// into a fatal error, so the library must leave none, even on its error paths.
TEST(FloatingPointFlags, NoneRaisedAcrossTheRange) {
  extended::take();
  for (double T = min_temperature; T <= max_temperature; T += 7.3) {
    for (const double p : {0.001, 1.0, 100.0, 5000.0, 21661.8, 1e5, 1.2e6}) {
      for (const DensityRoot phase : {DensityRoot::liquid, DensityRoot::vapour}) {
        try {
          state_pt(p, T, phase);
        } catch (const Error&) {
        }
      }
    }
    if (T <= max_saturation_temperature) saturation_at_t(T);
  }
  saturation_at_t(max_saturation_temperature);
  state_rho_t(critical_density, 600.0);  // inside the two-phase region
  EXPECT_EQ(extended::pending(), 0u);
}

}  // namespace
}  // namespace formulation2017
