// The modern formulation through the API: values of the IAPWS-2017 reference tables, the stable
// phase chosen from pressure and temperature, and refusals as d2o::Error.
#include "d2o/iapws2017.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

namespace modern = d2o::iapws2017;

// The reference tables print 10 to 12 significant digits.
void expect_near_relative(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 2e-9 * std::abs(expected)) << what;
}

// Rows of iapws2017-d2o-saturation.csv and iapws2017-d2o-saturation-by-pressure.csv.
struct SaturationCase {
  double T, p, vf, vg, hf, hg, uf, ug;
};
const SaturationCase kSaturation[] = {
    {450, 921.2121047, 0.0010129340295, 0.189079594171, 724.6390759, 2571.558809, 723.7059488,
     2397.376398},
    {640, 20669.66292, 0.00198906732909, 0.00455668058396, 1781.983565, 2193.961971, 1740.870214,
     2099.776919},
    {453.494397145, 1000, 0.00101723830729, 0.174815325358, 739.5445075, 2574.501979, 738.5272692,
     2399.686653},
};

void expect_row(const modern::SaturationRow& r, const SaturationCase& c) {
  expect_near_relative(r.temperature, c.T, "T");
  expect_near_relative(r.pressure, c.p, "p");
  expect_near_relative(r.liquid_volume, c.vf, "vf");
  expect_near_relative(r.vapour_volume, c.vg, "vg");
  expect_near_relative(r.liquid_enthalpy, c.hf, "hf");
  expect_near_relative(r.vapour_enthalpy, c.hg, "hg");
  expect_near_relative(r.liquid_internal_energy, c.uf, "uf");
  expect_near_relative(r.vapour_internal_energy, c.ug, "ug");
}

TEST(ApiIapws2017, SaturationByTemperature) {
  for (const SaturationCase& c : {kSaturation[0], kSaturation[1]}) {
    SCOPED_TRACE("T = " + std::to_string(c.T));
    expect_row(modern::saturation_row_by_temperature(c.T), c);
    expect_near_relative(modern::saturation_pressure(c.T), c.p, "saturation_pressure");
    expect_near_relative(modern::saturated_liquid_volume(c.T), c.vf, "saturated_liquid_volume");
    expect_near_relative(modern::saturated_vapour_volume(c.T), c.vg, "saturated_vapour_volume");
    expect_near_relative(modern::saturated_liquid_enthalpy(c.T), c.hf, "saturated_liquid_enthalpy");
    expect_near_relative(modern::saturated_vapour_enthalpy(c.T), c.hg, "saturated_vapour_enthalpy");
  }
}

TEST(ApiIapws2017, SaturationByPressure) {
  const SaturationCase& c = kSaturation[2];
  expect_row(modern::saturation_row_by_pressure(c.p), c);
  expect_near_relative(modern::saturation_temperature(c.p), c.T, "saturation_temperature");
}

// The saturation pressure and temperature alone are those of the saturation states, to the bit,
// across the whole curve, and refuse what the states refuse, in the same words.
TEST(ApiIapws2017, SaturationPressureAndTemperatureAloneAreTheStates) {
  const double low = 276.969, high = 643.847 - 1e-4;
  for (int k = 0; k <= 2000; ++k) {
    const double T = low + (high - low) * k / 2000.0;
    const modern::Saturation by_t = modern::saturation_by_temperature(T);
    EXPECT_EQ(modern::saturation_pressure(T), by_t.p) << T;
    EXPECT_EQ(modern::saturation_temperature(by_t.p), modern::saturation_by_pressure(by_t.p).T)
        << by_t.p;
  }
  auto refusal = [](auto call) {
    try {
      call();
    } catch (const d2o::Error& e) {
      return std::string(d2o::to_string(e.kind())) + ": " + e.what();
    }
    return std::string("not refused");
  };
  for (double T : {276.9, 643.847, 700.0, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_EQ(refusal([T] { modern::saturation_pressure(T); }),
              refusal([T] { modern::saturation_by_temperature(T); }))
        << T;
  for (double p : {0.5, 21700.0, -1.0, std::numeric_limits<double>::infinity()})
    EXPECT_EQ(refusal([p] { modern::saturation_temperature(p); }),
              refusal([p] { modern::saturation_by_pressure(p); }))
        << p;
}

// Rows of iapws2017-d2o-single-phase.csv: liquid below the saturation temperature, vapour above
// it; 640 K at 1000 kPa is where a liquid-like root also exists far from the stable one.
struct SinglePhaseCase {
  double p, T, rho, v, h, u, s;
};
const SinglePhaseCase kSinglePhase[] = {
    {10, 300, 1104.01449216, 0.000905785211245, 97.02408182, 97.01502397, 0.3365006407},
    {5000, 500, 923.016970835, 0.00108340369852, 942.690792, 937.2737735, 2.480467491},
    {20000, 600, 742.053598365, 0.00134761155017, 1427.706469, 1400.754238, 3.329538126},
    {1000, 600, 4.10029596134, 0.243884834029, 2887.773095, 2643.888261, 6.710103221},
    {1000, 640, 3.8255565103, 0.261399876673, 2969.600183, 2708.200306, 6.842125588},
    {20000, 640, 171.884752125, 0.0058178517154, 2320.85809, 2204.501056, 4.743089807},
};

TEST(ApiIapws2017, SinglePhaseOnTheStableBranch) {
  for (const SinglePhaseCase& c : kSinglePhase) {
    SCOPED_TRACE("p = " + std::to_string(c.p) + " kPa, T = " + std::to_string(c.T) + " K");
    const modern::SinglePhaseRow r = modern::single_phase_row(c.p, c.T);
    EXPECT_EQ(r.temperature, c.T);
    expect_near_relative(r.volume, c.v, "v");
    expect_near_relative(r.enthalpy, c.h, "h");
    expect_near_relative(r.internal_energy, c.u, "u");
    expect_near_relative(r.entropy, c.s, "s");
    expect_near_relative(modern::density(c.p, c.T), c.rho, "density");
    expect_near_relative(modern::enthalpy(c.p, c.T), c.h, "enthalpy");
    expect_near_relative(modern::internal_energy(c.p, c.T), c.u, "internal_energy");
    expect_near_relative(modern::entropy(c.p, c.T), c.s, "entropy");
  }
}

// Just either side of the saturation pressure the stable phase changes: the liquid density
// just above it, the vapour density just below it (the saturated densities at 450 K).
TEST(ApiIapws2017, PhaseChangesAtTheSaturationPressure) {
  const SaturationCase& c = kSaturation[0];
  EXPECT_NEAR(modern::density(c.p * (1 + 1e-6), c.T), 1 / c.vf, 1e-3);
  EXPECT_NEAR(modern::density(c.p * (1 - 1e-6), c.T), 1 / c.vg, 1e-5);
}

// Above the critical temperature 643.847 K there is one root, reached continuously from the
// liquid and the vapour side: the density rises with the pressure through the critical pressure.
TEST(ApiIapws2017, SupercriticalIsOneBranch) {
  double previous = 0;
  for (double p = 21000; p <= 23000; p += 250) {
    const double rho = modern::density(p, 650);
    EXPECT_GT(rho, previous) << p;
    previous = rho;
  }
}

TEST(ApiIapws2017, RefusalsAreErrorsWithCodeZeroAndTheirKind) {
  struct Refusal {
    const char* what;
    double (*call)();
    d2o::ErrorKind kind;
    const char* message;
  };
  using Kind = d2o::ErrorKind;
  const Refusal refusals[] = {
      {"saturation above the critical temperature", [] { return modern::saturation_pressure(700); },
       Kind::temperature_out_of_range,
       "iapws2017: saturation temperature 700 K outside 276.969 to 643.8469 K"},
      {"temperature above the range", [] { return modern::density(1000, 900); },
       Kind::temperature_out_of_range, nullptr},
      {"pressure not positive", [] { return modern::enthalpy(0, 400); },
       Kind::pressure_out_of_range, nullptr},
      {"pressure above the range", [] { return modern::entropy(2e6, 400); },
       Kind::pressure_out_of_range, nullptr},
      {"saturation pressure below the triple point",
       [] { return modern::saturation_row_by_pressure(0.5).temperature; },
       Kind::pressure_out_of_range, nullptr},
      {"temperature not a number",
       [] { return modern::density(1000, std::numeric_limits<double>::quiet_NaN()); },
       Kind::invalid_argument, "iapws2017: temperature nan K is not a finite number"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.what);
    try {
      refusal.call();
      ADD_FAILURE() << "no exception";
    } catch (const d2o::Error& error) {
      EXPECT_EQ(error.code(), 0);
      EXPECT_EQ(error.status(), 0);
      EXPECT_EQ(error.diagnostic(), "");
      EXPECT_EQ(error.kind(), refusal.kind) << d2o::to_string(error.kind());
      EXPECT_EQ(error.message().rfind("iapws2017: ", 0), 0u) << error.message();
      EXPECT_EQ(error.what(), error.message());
      if (refusal.message) {
        EXPECT_EQ(error.message(), refusal.message);
      }
    }
  }
}

}  // namespace
