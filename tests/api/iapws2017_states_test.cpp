// Every property of IAPWS-2017 states through the public API: the release's verification values
// (iapws2017-d2o-verification.csv), the states given by (p, h), (p, s), (p, x) and (T, x) of
// iapws2017-d2o-flash.csv, the cold liquid of iapws2017-d2o-cold-liquid.csv, the solid states
// beyond the melting and sublimation curves of iapws2017-d2o-melting-sublimation.csv, and each
// state's own (p, T) and (T, rho) giving it back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "d2o/iapws2017.h"
#include "tests/iapws/reference_csv.h"

namespace {

namespace modern = d2o::iapws2017;
using iapws2017_test::load_reference_csv;
using iapws2017_test::ReferenceCsv;

// Molar mass of heavy water, g/mol: molar values of the release are per mol.
constexpr double kMolarMass = 20.027508;

ReferenceCsv reference(const char* name) {
  std::optional<ReferenceCsv> csv = load_reference_csv(name);
  if (!csv) throw std::runtime_error(std::string("missing reference file ") + name);
  return *csv;
}

double part_value(const modern::HelmholtzPart& part, const std::string& derivative) {
  if (derivative.empty()) return part.phi;
  if (derivative == "_d") return part.d;
  if (derivative == "_dd") return part.dd;
  if (derivative == "_t") return part.t;
  if (derivative == "_tt") return part.tt;
  if (derivative == "_dt") return part.dt;
  ADD_FAILURE() << "unknown derivative " << derivative;
  return NAN;
}

// One verification entry by the public functions, in the release's units (MPa, molar).
double verification_value(int table, double T, double rho_molar, const std::string& property) {
  if (table == 6) {
    const modern::ReducedHelmholtz phi = modern::reduced_helmholtz(T, rho_molar * kMolarMass);
    const bool ideal = property.starts_with("phi0");
    return part_value(ideal ? phi.ideal : phi.residual, property.substr(4));
  }
  if (table == 7) {
    const modern::State s = modern::state_trho(T, rho_molar * kMolarMass);
    if (property == "p") return s.p / 1000.0;
    if (property == "cv") return s.cv * kMolarMass;
    if (property == "w") return s.w;
    if (property == "s") return s.s * kMolarMass;
  }
  if (table == 8) {
    const modern::Saturation sat = modern::saturation_by_temperature(T);
    if (property == "p_sat") return sat.p / 1000.0;
    if (property == "rho_liq") return sat.liquid.rho / kMolarMass;
    if (property == "rho_vap") return sat.vapour.rho / kMolarMass;
    if (property == "h_liq") return sat.liquid.h * kMolarMass;
    if (property == "h_vap") return sat.vapour.h * kMolarMass;
    if (property == "s_liq") return sat.liquid.s * kMolarMass;
    if (property == "s_vap") return sat.vapour.s * kMolarMass;
  }
  ADD_FAILURE() << "unknown entry: table " << table << ", " << property;
  return NAN;
}

TEST(ApiIapws2017States, ReachesEveryVerificationValue) {
  const ReferenceCsv csv = reference("iapws2017-d2o-verification.csv");
  ASSERT_EQ(csv.rows.size(), 77u);
  for (std::size_t i = 0; i < csv.rows.size(); ++i) {
    const double expected = csv.number(i, "value");
    const std::string& digits = csv.text(i, "digits");
    // Half a unit in the last of the printed significant digits; exact where none are given.
    const double tolerance = digits.empty()
                                 ? 0.0
                                 : 0.5 * std::pow(10.0, std::floor(std::log10(std::abs(expected))) -
                                                            std::stoi(digits) + 1);
    const std::string& property = csv.text(i, "property");
    const double actual = verification_value(std::stoi(csv.text(i, "table")), csv.number(i, "T_K"),
                                             csv.number(i, "rho_mol_dm3"), property);
    EXPECT_NEAR(actual, expected, tolerance)
        << "table " << csv.text(i, "table") << ", T = " << csv.text(i, "T_K")
        << " K, rho = " << csv.text(i, "rho_mol_dm3") << ", " << property;
  }
}

void expect_relative(double actual, double expected, double tolerance, const std::string& what) {
  EXPECT_NEAR(actual, expected, tolerance * std::abs(expected)) << what;
}

// The state again from its own (p, T) (single phase) and (T, rho) (any).
void expect_round_trips(const modern::State& s, const std::string& what) {
  const modern::State by_density = modern::state_trho(s.T, s.rho);
  expect_relative(by_density.h, s.h, 1e-9, what + ": h from (T, rho)");
  expect_relative(by_density.s, s.s, 1e-9, what + ": s from (T, rho)");
  if (s.phase == modern::Phase::two_phase) {
    // At a saturated density itself the state is that phase, alone or with none of the other.
    if (s.x == 0.0 || s.x == 1.0) {
      EXPECT_NE(by_density.phase, s.x == 0.0 ? modern::Phase::vapour : modern::Phase::liquid)
          << what;
    } else {
      EXPECT_EQ(by_density.phase, s.phase) << what;
      EXPECT_NEAR(by_density.x, s.x, 1e-9) << what;
    }
    return;
  }
  EXPECT_EQ(by_density.phase, s.phase) << what;
  EXPECT_TRUE(std::isnan(s.x)) << what;
  const modern::State by_pt = modern::state_pt(s.p, s.T);
  expect_relative(by_pt.rho, s.rho, 1e-12, what + ": rho from (p, T)");
  expect_relative(by_pt.h, s.h, 1e-12, what + ": h from (p, T)");
}

TEST(ApiIapws2017States, FlashReferenceByEveryPair) {
  const ReferenceCsv csv = reference("iapws2017-d2o-flash.csv");
  ASSERT_FALSE(csv.rows.empty());
  for (std::size_t i = 0; i < csv.rows.size(); ++i) {
    const double p = csv.number(i, "p_kPa"), T = csv.number(i, "T_K");
    const double v = csv.number(i, "v_m3kg"), h = csv.number(i, "h_kJkg"),
                 s = csv.number(i, "s_kJkgK");
    const std::string& x_text = csv.text(i, "x");
    const bool two_phase = x_text != "liquid" && x_text != "vapour";
    const double x = two_phase ? std::stod(x_text) : NAN;
    const std::string row =
        "p = " + csv.text(i, "p_kPa") + " kPa, T = " + csv.text(i, "T_K") + " K, x = " + x_text;
    std::vector<std::pair<std::string, modern::State>> states = {
        {"(p, h)", modern::state_ph(p, h)}, {"(p, s)", modern::state_ps(p, s)}};
    if (two_phase) {
      states.emplace_back("(p, x)", modern::state_px(p, x));
      states.emplace_back("(T, x)", modern::state_tx(T, x));
    } else {
      states.emplace_back("(p, T)", modern::state_pt(p, T));
    }
    for (const auto& [pair, state] : states) {
      const std::string what = row + " by " + pair;
      // The file's saturated states come from a saturation solution good to about 1e-9.
      expect_relative(state.p, p, 1e-12, what + ": p");
      expect_relative(state.T, T, 1e-11, what + ": T");
      expect_relative(state.v, v, 2e-9, what + ": v");
      expect_relative(state.h, h, 2e-9, what + ": h");
      EXPECT_NEAR(state.s, s, 2e-9 * std::max(1.0, std::abs(s))) << what << ": s";
      EXPECT_NEAR(state.rho * state.v, 1.0, 1e-15) << what;
      // A saturated state given by its h or s to the file's digits may fall just outside.
      const bool on_the_curve = (x == 0.0 || x == 1.0) && (pair == "(p, h)" || pair == "(p, s)");
      if (on_the_curve) {
        EXPECT_NE(state.phase, x == 0.0 ? modern::Phase::vapour : modern::Phase::liquid) << what;
      } else if (two_phase) {
        EXPECT_EQ(state.phase, modern::Phase::two_phase) << what;
        EXPECT_NEAR(state.x, x, 1e-9) << what << ": x";
        // cv, cp and w of a mixture are not defined; at x = 0 and 1 they are the phase's own.
        EXPECT_EQ(std::isnan(state.cp), x != 0.0 && x != 1.0) << what;
        EXPECT_EQ(std::isnan(state.w), x != 0.0 && x != 1.0) << what;
      } else {
        EXPECT_EQ(modern::phase_name(state.phase), x_text) << what;
        EXPECT_GT(state.cp, state.cv) << what;
      }
      expect_round_trips(state, what);
    }
  }
}

TEST(ApiIapws2017States, ColdLiquidDownToTheMeltingCurves) {
  const ReferenceCsv csv = reference("iapws2017-d2o-cold-liquid.csv");
  ASSERT_FALSE(csv.rows.empty());
  for (std::size_t i = 0; i < csv.rows.size(); ++i) {
    const double p = csv.number(i, "p_kPa"), T = csv.number(i, "T_K");
    const std::string what = "p = " + csv.text(i, "p_kPa") + " kPa, T = " + csv.text(i, "T_K");
    const modern::State s = modern::state_pt(p, T);
    EXPECT_EQ(s.phase, modern::Phase::liquid) << what;
    // 12 significant digits printed.
    expect_relative(s.rho, csv.number(i, "rho_kgm3"), 1e-11, what + ": rho");
    EXPECT_NEAR(s.h, csv.number(i, "h_kJkg"), 1e-9) << what << ": h";
    EXPECT_NEAR(s.u, csv.number(i, "u_kJkg"), 1e-9) << what << ": u";
    EXPECT_NEAR(s.s, csv.number(i, "s_kJkgK"), 1e-11) << what << ": s";
    expect_relative(s.cv, csv.number(i, "cv_kJkgK"), 1e-11, what + ": cv");
    expect_relative(s.cp, csv.number(i, "cp_kJkgK"), 1e-11, what + ": cp");
    expect_relative(s.w, csv.number(i, "w_ms"), 1e-11, what + ": w");
    expect_round_trips(s, what);
    // The same state from its enthalpy and its entropy.
    expect_relative(modern::state_ph(p, s.h).T, T, 1e-11, what + ": T from (p, h)");
    expect_relative(modern::state_ps(p, s.s).T, T, 1e-11, what + ": T from (p, s)");
  }
}

// The pressure p on the solid side of a curve of the melting-sublimation file: just above a
// melting curve of ice III, V or VI, between the sublimation and the Ih melting curve, or
// (below the lowest liquid temperature) just above the sublimation curve.
TEST(ApiIapws2017States, SolidStatesRefusedWithTheIceAndItsCurvePressure) {
  const ReferenceCsv csv = reference("iapws2017-d2o-melting-sublimation.csv");
  int refused = 0;
  for (std::size_t i = 0; i < csv.rows.size(); ++i) {
    const double T = csv.number(i, "T_K"), p_curve = csv.number(i, "p_kPa");
    const std::string& ice = csv.text(i, "ice");
    const std::string& curve = csv.text(i, "curve");
    // On the ice side: above the melting curves of III, V, VI, above the sublimation curve,
    // below the melting curve of Ih; the triple point itself is fluid.
    if (T == 276.969 || p_curve > 1.2e6) continue;
    const bool upward = curve == "sublimation" || ice != "Ih";
    const double p = p_curve * (upward ? 1.001 : 0.999);
    const std::string what = curve + " of ice " + ice + " at " + csv.text(i, "T_K") + " K";
    try {
      modern::state_pt(p, T);
      ADD_FAILURE() << what << ": no error";
    } catch (const d2o::Error& e) {
      ++refused;
      const std::string message = e.message();
      EXPECT_NE(message.find("(ice " + ice + ")"), std::string::npos) << what << ": " << message;
      // The curve's pressure at T, to the ten digits of the message.
      char expected[32];
      std::snprintf(expected, sizeof expected, "%.6g", p_curve);
      EXPECT_NE(message.find(curve + " pressure"), std::string::npos) << what << ": " << message;
      EXPECT_NE(message.find(std::string(expected).substr(0, 5)), std::string::npos)
          << what << ": " << message << " (curve at " << expected << " kPa)";
      // The same as data: the ice, the temperature and the curve's pressure there.
      const d2o::Solid& solid = e.solid();
      EXPECT_EQ(d2o::ice_name(solid.ice), ice) << what;
      EXPECT_EQ(solid.temperature, T) << what;
      const double found =
          curve == "sublimation" ? solid.sublimation_pressure : solid.melting_pressure;
      EXPECT_NEAR(found, p_curve, 1e-9 * p_curve) << what;
      EXPECT_EQ(e.refusal().value, p) << what;
    }
    // And the fluid just on the other side (the vapour below the sublimation curve, the
    // liquid below the melting curves of III, V, VI and above that of Ih).
    if (curve == "melting" && ice == "Ih" && T < 254.415 + 1e-9) continue;
    const double p_fluid = p_curve * (upward ? 0.999 : 1.001);
    EXPECT_NO_THROW(modern::state_pt(p_fluid, T)) << what << " at " << p_fluid << " kPa";
  }
  EXPECT_GE(refused, 20);
}

TEST(ApiIapws2017States, TheIssuesExamples) {
  // 100 MPa at 270 K is stable liquid of 1158.048 kg/m3; 1000 MPa at 280 K is ice VI, which
  // melts at 685.6 MPa there.
  EXPECT_NEAR(modern::state_pt(100000.0, 270.0).rho, 1158.048, 5e-4);
  try {
    modern::state_pt(1e6, 280.0);
    ADD_FAILURE() << "no error";
  } catch (const d2o::Error& e) {
    EXPECT_EQ(e.message(),
              "iapws2017: p = 1000000 kPa, T = 280 K is solid (ice VI): its melting pressure at "
              "280 K is 685637.4963 kPa");
  }
}

}  // namespace

namespace {

// Every fluid state of a grid across the range, from its own h and s at its pressure; the
// solid states of the grid are refused alike by every pair.
TEST(ApiIapws2017States, EnthalpyAndEntropyGiveTheTemperatureBackAcrossTheRange) {
  int fluid = 0;
  for (const double p : {0.001, 0.3, 1.0, 100.0, 10000.0, 21000.0, 22000.0, 1e5, 5e5, 1.1e6}) {
    for (const double T : {215.0, 260.0, 270.0, 280.0, 350.0, 500.0, 640.0, 650.0, 700.0, 820.0}) {
      const std::string what = "p = " + std::to_string(p) + " kPa, T = " + std::to_string(T);
      modern::State s;
      try {
        s = modern::state_pt(p, T);
      } catch (const d2o::Error& e) {
        EXPECT_NE(e.message().find("is solid"), std::string::npos) << what << ": " << e.message();
        continue;
      }
      ++fluid;
      expect_relative(modern::state_ph(p, s.h).T, T, 1e-10, what + ": T from (p, h)");
      expect_relative(modern::state_ps(p, s.s).T, T, 1e-10, what + ": T from (p, s)");
      expect_round_trips(s, what);
    }
  }
  EXPECT_GE(fluid, 60);
}

TEST(ApiIapws2017States, RefusesInputsOutsideTheRange) {
  const std::pair<const char*, modern::State (*)()> cases[] = {
      {"h above the vapour's at 825 K", [] { return modern::state_ph(100.0, 5000.0); }},
      {"s below the liquid's at the melting curve", [] { return modern::state_ps(1000.0, -1.0); }},
      {"x above 1", [] { return modern::state_px(100.0, 1.5); }},
      {"x not a number", [] { return modern::state_tx(400.0, NAN); }},
      {"T of (T, x) above the critical point", [] { return modern::state_tx(650.0, 0.5); }},
      {"T below 210 K", [] { return modern::state_pt(0.0001, 200.0); }},
      {"p above 1200 MPa", [] { return modern::state_pt(1.3e6, 400.0); }},
      {"rho of a pressure above 1200 MPa", [] { return modern::state_trho(300.0, 2000.0); }},
  };
  for (const auto& [what, call] : cases) EXPECT_THROW(call(), d2o::Error) << what;
}

}  // namespace
