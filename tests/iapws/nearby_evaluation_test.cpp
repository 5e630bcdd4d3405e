// The reduced Helmholtz energy evaluated from the temperature transcendentals of a nearby point
// against the direct evaluation and the 50-digit values of tests/data/iapws2017-helmholtz-parts.csv
// (tests/tools/iapws2017_helmholtz_parts.py, which derives the bound of their difference).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "binary64/binary64.h"
#include "iapws/reduced_helmholtz.h"
#include "tests/iapws/reference_csv.h"

namespace formulation2017 {
namespace {

struct Part {
  const char* name;
  Derivatives near, direct;
};

double component(const Derivatives& x, const std::string& name) {
  if (name == "phi") return x.phi;
  if (name == "d") return x.d;
  if (name == "dd") return x.dd;
  if (name == "t") return x.t;
  if (name == "tt") return x.tt;
  return x.dt;
}

// At points near the critical point, at high pressure, in the cold liquid and the dilute vapour,
// from tau0 on both sides of tau, within the series' bounds and beyond them: each derivative of
// each part (the residual's as the nearby state sums it) lies within the derived bound of the
// direct evaluation, and no farther from the
// 50-digit value than the direct one by more than that bound.
TEST(NearbyEvaluation, WithinItsBoundOfTheDirectOneAndOfTheExactValues) {
  const auto csv = iapws2017_test::load_csv(std::string(IAPWS_REFERENCE_DIR) +
                                            "/../iapws2017-helmholtz-parts.csv");
  ASSERT_TRUE(csv);
  ASSERT_GE(csv->rows.size(), 14u);
  for (std::size_t row = 0; row < csv->rows.size(); ++row) {
    const double delta = csv->number(row, "delta"), tau = csv->number(row, "tau");
    const ResidualIsochore isochore(delta);
    const Derivatives ideal = ideal_part(delta, tau);
    const Derivatives residual = isochore.at(temperature_factors(tau, binary64::log(tau)));
    for (const double e : {0.0, 1e-12, -1e-9, 3e-8, -1e-6, 2e-5, -4.9e-5, 1e-4, -3e-3}) {
      SCOPED_TRACE("delta = " + csv->text(row, "delta") + ", tau = " + csv->text(row, "tau") +
                   ", e = " + std::to_string(e));
      const double tau0 = tau * (1.0 - e);
      const TemperatureFactors factors =
          nearby_temperature_factors(temperature_factors(tau0, binary64::log(tau0)), tau);
      const Part parts[] = {
          {"ideal",
           ideal_part(delta, factors.log_tau, nearby_ideal_factors(ideal_factors(tau0), tau)),
           ideal},
          {"residual", isochore.at_by_reciprocal(factors), residual}};
      for (const Part& part : parts) {
        for (const std::string x : {"phi", "d", "dd", "t", "tt", "dt"}) {
          const std::string column = std::string(part.name) + "_" + x;
          const double exact = csv->number(row, column);
          const double bound = csv->number(row, "bound_" + column);
          const double near = component(part.near, x), direct = component(part.direct, x);
          EXPECT_LE(std::abs(near - direct), bound) << column;
          EXPECT_LE(std::abs(near - exact), std::abs(direct - exact) + bound) << column;
        }
      }
    }
  }
}

}  // namespace
}  // namespace formulation2017
