// The ice curves of d2o/iapws2017_ice.h against the values of the IAPWS equations in the
// reference table, and their refusals outside the curves' ranges.
#include <d2o/iapws2017_ice.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/iapws/reference_csv.h"

namespace {

namespace api = d2o::iapws2017;

TEST(Iapws2017Ice, CurvesReachTheReferencePressures) {
  const auto reference =
      iapws2017_test::load_reference_csv("iapws2017-d2o-melting-sublimation.csv");
  ASSERT_TRUE(reference);
  ASSERT_EQ(reference->rows.size(), 29u);
  for (std::size_t i = 0; i < reference->rows.size(); ++i) {
    const double T = reference->number(i, "T_K");
    const double p = reference->number(i, "p_kPa");
    const std::string& ice = reference->text(i, "ice");
    const std::string what = reference->text(i, "curve") + " " + ice + " at " + std::to_string(T);
    if (reference->text(i, "curve") == "sublimation") {
      EXPECT_NEAR(api::sublimation_pressure(T), p, 1e-9 * p) << what;
    } else if (ice == "Ih") {
      EXPECT_NEAR(api::melting_pressure_ih(T), p, 1e-9 * p) << what;
    } else {
      const api::Melting melting = api::upper_melting(T);
      EXPECT_EQ(api::ice_name(melting.ice), ice) << what;
      EXPECT_NEAR(melting.p, p, 1e-9 * p) << what;
    }
  }
}

TEST(Iapws2017Ice, TemperaturesOffTheCurvesAreRefused) {
  const struct {
    double (*curve)(double);
    double T, limit;
  } cases[] = {
      {api::sublimation_pressure, 209.9, 210.0},
      {api::sublimation_pressure, 277.0, 276.969},
      {api::melting_pressure_ih, 254.0, 254.415},
      {api::melting_pressure_ih, 280.0, 276.969},
      {[](double T) { return api::upper_melting(T).p; }, 254.0, 254.415},
      {[](double T) { return api::upper_melting(T).p; }, 316.0, 315.0},
  };
  for (const auto& c : cases) {
    try {
      c.curve(c.T);
      ADD_FAILURE() << c.T << " K not refused";
    } catch (const d2o::Error& error) {
      EXPECT_EQ(error.kind(), d2o::ErrorKind::temperature_out_of_range) << c.T;
      EXPECT_EQ(error.refusal().quantity, d2o::Quantity::temperature);
      EXPECT_EQ(error.refusal().value, c.T);
      EXPECT_EQ(error.refusal().limit, c.limit);
    }
  }
  try {
    api::sublimation_pressure(NAN);
    ADD_FAILURE() << "NaN not refused";
  } catch (const d2o::Error& error) {
    EXPECT_EQ(error.kind(), d2o::ErrorKind::invalid_argument);
  }
  EXPECT_EQ(api::upper_melting(api::ice_iii_v_temperature - 1e-9).ice, api::Ice::III);
  EXPECT_EQ(api::upper_melting(api::ice_v_vi_temperature + 1e-9).ice, api::Ice::VI);
}

}  // namespace
