// Every IAPWS-2017 function of the public API, called at the edges of its range and far beyond
// them, either returns finite numbers (NaN only where the header documents it: the heat
// capacities, speed of sound and transport properties of a two-phase mixture, the vapour
// fraction and the surface tension of a single phase) or throws d2o::Error whose words carry
// numbers, never "nan" or "inf".
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <regex>
#include <string>

#include "d2o/iapws2017.h"

namespace {

namespace modern = d2o::iapws2017;

constexpr double kPressures[] = {-1.0,   0.0,    4.9e-324, 1e-310, 1e-305, 1e-200, 1e-150,
                                 1e-141, 1e-140, 1e-100,   1e-10,  0.6,    100.0,  21661.8,
                                 1e5,    1.2e6,  1.2001e6, 1e300,  DBL_MAX};
constexpr double kTemperatures[] = {0.0,     209.9, 210.0, 254.415, 276.969, 300.0,
                                    643.847, 700.0, 825.0, 825.001, 1e300};
constexpr double kDensities[] = {-1.0,   0.0,    4.9e-324, 1e-320,   1e-200, 1e-151,
                                 1e-150, 1e-140, 1e-100,   1e-3,     1.0,    356.0,
                                 1100.0, 1500.0, 1e4,      1.0001e4, 1e300,  DBL_MAX};
constexpr double kEnergies[] = {-1e300, -100.0, 0.0, 100.0, 3000.0, 5000.0, 1e300};
constexpr double kQualities[] = {-0.1, 0.0, 0.5, 1.0, 1.1};

// Runs call; a d2o::Error must say what it refused without a non-finite number.
void expect_finite_or_refused(const std::function<void()>& call, const std::string& what) {
  static const std::regex non_finite(R"((^|[^a-z])-?(nan|inf)([^a-z]|$))", std::regex::icase);
  try {
    call();
  } catch (const d2o::Error& error) {
    EXPECT_FALSE(std::regex_search(std::string(error.what()), non_finite))
        << what << ": " << error.what();
  }
}

void expect_finite(double value, const std::string& what) {
  EXPECT_TRUE(std::isfinite(value)) << what << " = " << value;
}

// Finite where the state is defined, NaN where the header says it is not.
void expect_documented(const modern::State& s, const std::string& what) {
  for (double value : {s.p, s.T, s.rho, s.v, s.u, s.h, s.s}) expect_finite(value, what);
  const bool mixture = s.phase == modern::Phase::two_phase && s.x > 0.0 && s.x < 1.0;
  for (double value : {s.cv, s.cp, s.w, s.mu, s.k, s.nu, s.a, s.Pr}) {
    if (mixture)
      EXPECT_TRUE(std::isnan(value)) << what << ": a mixture's property " << value;
    else
      expect_finite(value, what);
  }
  const bool saturated = !std::isnan(s.x);
  EXPECT_EQ(saturated, s.phase == modern::Phase::two_phase || s.x == 0.0 || s.x == 1.0) << what;
  EXPECT_EQ(saturated, std::isfinite(s.sigma)) << what << ": sigma " << s.sigma;
}

void expect_documented(const modern::Saturation& s, const std::string& what) {
  expect_documented(s.liquid, what + " liquid");
  expect_documented(s.vapour, what + " vapour");
  expect_finite(s.sigma, what + " sigma");
}

void expect_finite(const modern::HelmholtzPart& part, const std::string& what) {
  for (double value : {part.phi, part.d, part.dd, part.t, part.tt, part.dt})
    expect_finite(value, what);
}

std::string args(const char* name, double a, double b) {
  char text[96];
  std::snprintf(text, sizeof text, "%s(%.17g, %.17g)", name, a, b);
  return text;
}

std::string args(const char* name, double a) {
  char text[64];
  std::snprintf(text, sizeof text, "%s(%.17g)", name, a);
  return text;
}

TEST(ApiIapws2017FiniteValues, StatesByPressureAndTemperature) {
  for (double p : kPressures) {
    for (double T : kTemperatures) {
      expect_finite_or_refused([&] { expect_documented(modern::state_pt(p, T), args("pt", p, T)); },
                               args("state_pt", p, T));
      expect_finite_or_refused(
          [&] {
            const modern::SinglePhaseRow row = modern::single_phase_row(p, T);
            for (double value :
                 {row.temperature, row.volume, row.enthalpy, row.internal_energy, row.entropy})
              expect_finite(value, args("single_phase_row", p, T));
            expect_finite(modern::density(p, T), args("density", p, T));
            expect_finite(modern::enthalpy(p, T), args("enthalpy", p, T));
            expect_finite(modern::entropy(p, T), args("entropy", p, T));
            expect_finite(modern::internal_energy(p, T), args("internal_energy", p, T));
          },
          args("single_phase_row", p, T));
    }
  }
}

TEST(ApiIapws2017FiniteValues, StatesByDensity) {
  for (double T : kTemperatures) {
    for (double rho : kDensities) {
      expect_finite_or_refused(
          [&] { expect_documented(modern::state_trho(T, rho), args("trho", T, rho)); },
          args("state_trho", T, rho));
      expect_finite_or_refused(
          [&] { expect_finite(modern::viscosity(T, rho), args("viscosity", T, rho)); },
          args("viscosity", T, rho));
      expect_finite_or_refused(
          [&] {
            expect_finite(modern::thermal_conductivity(T, rho), args("conductivity", T, rho));
          },
          args("thermal_conductivity", T, rho));
      expect_finite_or_refused(
          [&] {
            const modern::ReducedHelmholtz phi = modern::reduced_helmholtz(T, rho);
            expect_finite(phi.ideal, args("helmholtz ideal", T, rho));
            expect_finite(phi.residual, args("helmholtz residual", T, rho));
          },
          args("reduced_helmholtz", T, rho));
    }
  }
}

TEST(ApiIapws2017FiniteValues, StatesByPressureAndEnergyOrQuality) {
  for (double p : kPressures) {
    for (double e : kEnergies) {
      expect_finite_or_refused([&] { expect_documented(modern::state_ph(p, e), args("ph", p, e)); },
                               args("state_ph", p, e));
      expect_finite_or_refused(
          [&] { expect_documented(modern::state_ps(p, e / 1000.0), args("ps", p, e / 1000.0)); },
          args("state_ps", p, e / 1000.0));
    }
    for (double x : kQualities)
      expect_finite_or_refused([&] { expect_documented(modern::state_px(p, x), args("px", p, x)); },
                               args("state_px", p, x));
    expect_finite_or_refused(
        [&] { expect_documented(modern::saturation_by_pressure(p), args("saturation", p)); },
        args("saturation_by_pressure", p));
  }
  for (double T : kTemperatures) {
    for (double x : kQualities)
      expect_finite_or_refused([&] { expect_documented(modern::state_tx(T, x), args("tx", T, x)); },
                               args("state_tx", T, x));
    expect_finite_or_refused(
        [&] { expect_documented(modern::saturation_by_temperature(T), args("saturation", T)); },
        args("saturation_by_temperature", T));
  }
}

// The lowest pressure is an ideal gas: Z = 1, and cp, w and h those of the ideal gas, which the
// state at 1e-20 kPa already has to double precision (its Z differs from 1 by about 1e-23).
TEST(ApiIapws2017FiniteValues, TheLowestPressureIsTheIdealGas) {
  constexpr double R = 8.3144598 / 20.027508;
  for (double T : {210.0, 300.0, 643.847, 825.0}) {
    const modern::State low = modern::state_pt(1e-140, T);
    EXPECT_NEAR(low.p / (low.rho * R * T), 1.0, 1e-15) << T;
    const modern::State near_zero = modern::state_pt(1e-20, T);
    EXPECT_NEAR(low.cp, near_zero.cp, 1e-14 * near_zero.cp) << T;
    EXPECT_NEAR(low.w, near_zero.w, 1e-14 * near_zero.w) << T;
    EXPECT_NEAR(low.h, near_zero.h, 1e-14 * std::abs(near_zero.h)) << T;
  }
}

// A state at either limit pressure is a state again at its own density: the pressure recomputed
// from the density differs from the limit in its last bits only.
TEST(ApiIapws2017FiniteValues, StatesAtTheLimitPressuresComeBackFromTheirDensity) {
  for (double p : {1e-140, 1.2e6}) {
    for (double T = 254.5; T <= 825.0; T += 1.37) {
      const std::string what = args("state_pt", p, T);
      try {
        const modern::State state = modern::state_pt(p, T);
        const modern::State back = modern::state_trho(T, state.rho);
        EXPECT_NEAR(back.p, p, 1e-14 * p) << what;
        EXPECT_NEAR(back.h, state.h, 1e-9 * std::max(1.0, std::abs(state.h))) << what;
      } catch (const d2o::Error& error) {
        // Only the liquid's solid side at 1200 MPa (ice VI below 355 K or so) is refused.
        EXPECT_EQ(error.kind(), d2o::ErrorKind::solid_phase) << what << ": " << error.what();
      }
    }
  }
}

// Below the lowest pressure and outside the densities evaluated, the words give the limits.
TEST(ApiIapws2017FiniteValues, RefusalsNameTheLimits) {
  struct Case {
    const char* what;
    std::function<void()> call;
    d2o::ErrorKind kind;
    const char* message;
  };
  const Case cases[] = {
      {"state_pt below the lowest pressure", [] { modern::state_pt(1e-150, 633.15); },
       d2o::ErrorKind::pressure_out_of_range,
       "iapws2017: pressure 1e-150 kPa outside 1e-140 to 1200000 kPa"},
      {"density far below it", [] { modern::density(1e-305, 300.0); },
       d2o::ErrorKind::pressure_out_of_range,
       "iapws2017: pressure 1e-305 kPa outside 1e-140 to 1200000 kPa"},
      {"state_ph below it", [] { modern::state_ph(1e-150, 3000.0); },
       d2o::ErrorKind::pressure_out_of_range,
       "iapws2017: pressure 1e-150 kPa outside 1e-140 to 1200000 kPa"},
      {"a density whose pressure is below it", [] { modern::state_trho(300.0, 1e-150); },
       d2o::ErrorKind::invalid_argument,
       "iapws2017: T = 300 K, rho = 1e-150 kg/m3: pressure 1.24545597e-148 kPa outside 1e-140 "
       "to 1200000 kPa"},
      {"a density below those evaluated", [] { modern::state_trho(300.0, 1e-200); },
       d2o::ErrorKind::invalid_argument,
       "iapws2017: density 1e-200 kg/m3 outside 1e-150 to 10000 kg/m3"},
      {"the viscosity at the smallest double", [] { modern::viscosity(300.0, 4.9e-324); },
       d2o::ErrorKind::invalid_argument,
       "iapws2017: density 4.940656458e-324 kg/m3 outside 1e-150 to 10000 kg/m3"},
      {"the Helmholtz energy at a huge density", [] { modern::reduced_helmholtz(300.0, 1e300); },
       d2o::ErrorKind::invalid_argument,
       "iapws2017: density 1e+300 kg/m3 outside 1e-150 to 10000 kg/m3"},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.what << ": not refused";
    } catch (const d2o::Error& error) {
      EXPECT_EQ(error.kind(), c.kind) << c.what;
      EXPECT_STREQ(error.what(), c.message) << c.what;
    }
  }
}

}  // namespace
