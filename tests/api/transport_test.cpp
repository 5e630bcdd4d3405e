// The transport properties through the public API: every verification value of IAPWS R17-20,
// R18-21 and R5-85(1994) in tests/data/reference/iapws-d2o-transport.csv to half a unit in its
// last printed digit, the dilute-gas limit, and the refusals as d2o::Error.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "d2o/iapws2017.h"
#include "tests/iapws/reference_csv.h"

namespace {

namespace modern = d2o::iapws2017;

// Half a unit in the last digit of a printed decimal number.
double half_unit_of(const std::string& printed) {
  const std::size_t point = printed.find('.');
  const int decimals = point == std::string::npos ? 0 : int(printed.size() - point - 1);
  return 0.5 * std::pow(10.0, -decimals);
}

TEST(ApiTransport, VerificationValuesOfTheReleases) {
  const auto csv = iapws2017_test::load_reference_csv("iapws-d2o-transport.csv");
  if (!csv) GTEST_SKIP() << "no iapws-d2o-transport.csv";
  int checked = 0;
  for (std::size_t row = 0; row < csv->rows.size(); ++row) {
    if (csv->text(row, "set").rfind("verification", 0) != 0) continue;
    const std::string& property = csv->text(row, "release_property");
    const std::string& printed = csv->text(row, "release_value");
    const double T = csv->number(row, "T_K");
    double value;
    if (property == "sigma") {
      value = modern::surface_tension(T);
    } else {
      const double rho = csv->number(row, "rho_kgm3");
      const bool critical = csv->text(row, "release_includes_critical") == "yes";
      value = property == "lambda"
                  ? modern::thermal_conductivity(T, rho)
                  : modern::viscosity(
                        T, rho,
                        critical ? modern::ViscosityForm::full : modern::ViscosityForm::industrial);
    }
    EXPECT_NEAR(value, std::stod(printed), half_unit_of(printed))
        << csv->text(row, "set") << " " << property << " at " << T << " K";
    ++checked;
  }
  EXPECT_EQ(checked, 45);
}

// Far from the critical point the two viscosities agree; at rho = 0 both are the dilute gas.
TEST(ApiTransport, ViscosityFormsAndDiluteGas) {
  EXPECT_EQ(modern::viscosity(298.15, 0.0),
            modern::viscosity(298.15, 0.0, modern::ViscosityForm::industrial));
  EXPECT_EQ(modern::viscosity(298.15, 1105.0),
            modern::viscosity(298.15, 1105.0, modern::ViscosityForm::industrial));
  // R17-20 Table 4, 644.101 K, 345 kg/m3: 43.225017 with the critical term, 39.08229771
  // without it (the reference table's industrial column).
  EXPECT_NEAR(modern::viscosity(644.101, 345.0, modern::ViscosityForm::industrial), 39.0822977,
              1e-7);
}

TEST(ApiTransport, RefusalsAreErrors) {
  const auto expect_refused = [](auto compute, const char* what) {
    try {
      compute();
      ADD_FAILURE() << what << " not refused";
    } catch (const d2o::Error& error) {
      EXPECT_EQ(error.code(), 0) << what;
      EXPECT_NE(error.message().find("iapws2017: "), std::string::npos) << error.message();
    }
  };
  expect_refused([] { return modern::surface_tension(650.0); }, "sigma above Tc");
  expect_refused([] { return modern::viscosity(900.0, 100.0); }, "mu above 825 K");
  expect_refused([] { return modern::thermal_conductivity(300.0, -1.0); }, "negative density");
}

}  // namespace
