// The computer-program verification values of IAPWS R16-17(2018), Tables 6 to 8: the reduced
// Helmholtz energy and its derivatives at one state, single-phase states at given density and
// temperature, and saturation states. Each value is reproduced to half a unit in its last
// printed digit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <string_view>

#include "iapws/formulation.h"
#include "iapws/reduced_helmholtz.h"

namespace formulation2017 {
namespace {

struct VerificationValue {
  int table;             // 6: phi0, phir and derivatives; 7: single phase; 8: saturation
  double T;              // K
  double rho;            // molar density, mol/dm3 (tables 6 and 7)
  const char* property;  // as named in the verification file
  const char* value;     // as printed in the release, 0.ddd...e<N>; molar units, MPa
};

// IAPWS R16-17(2018), Tables 6, 7 and 8.
constexpr VerificationValue verification_values[] = {
    {6, 500, 46.26, "phi0", "0.196352717e1"},     {6, 500, 46.26, "phi0_d", "0.384253134"},
    {6, 500, 46.26, "phi0_dd", "-0.147650471"},   {6, 500, 46.26, "phi0_t", "0.939259413e1"},
    {6, 500, 46.26, "phi0_tt", "-0.209517144e1"}, {6, 500, 46.26, "phi0_dt", "0"},
    {6, 500, 46.26, "phir", "-0.342291092e1"},    {6, 500, 46.26, "phir_d", "-0.367562780"},
    {6, 500, 46.26, "phir_dd", "0.835183806"},    {6, 500, 46.26, "phir_t", "-0.589707436e1"},
    {6, 500, 46.26, "phir_tt", "-0.245187285e1"}, {6, 500, 46.26, "phir_dt", "-0.113178440e1"},
    {7, 300, 55.126, "p", "0.529123711e-1"},      {7, 300, 55.126, "cv", "0.833839128e2"},
    {7, 300, 55.126, "w", "0.140374625e4"},       {7, 300, 55.126, "s", "0.673910582e1"},
    {7, 300, 60, "p", "0.238222326e3"},           {7, 300, 60, "cv", "0.738561038e2"},
    {7, 300, 60, "w", "0.177279674e4"},           {7, 300, 60, "s", "0.540117148e1"},
    {7, 300, 65, "p", "0.626176781e3"},           {7, 300, 65, "cv", "0.699125978e2"},
    {7, 300, 65, "w", "0.229697942e4"},           {7, 300, 65, "s", "0.271566150e1"},
    {7, 500, 0.05, "p", "0.206052588"},           {7, 500, 0.05, "cv", "0.294298102e2"},
    {7, 500, 0.05, "w", "0.514480413e3"},         {7, 500, 0.05, "s", "0.140879085e3"},
    {7, 500, 0.5, "p", "0.188967446e1"},          {7, 500, 0.5, "cv", "0.366460545e2"},
    {7, 500, 0.5, "w", "0.489633254e3"},          {7, 500, 0.5, "s", "0.120227024e3"},
    {7, 500, 46.26, "p", "0.835329492e1"},        {7, 500, 46.26, "cv", "0.626885994e2"},
    {7, 500, 46.26, "w", "0.117888631e4"},        {7, 500, 46.26, "s", "0.495587000e2"},
    {7, 500, 50, "p", "0.107462884e3"},           {7, 500, 50, "cv", "0.617372286e2"},
    {7, 500, 50, "w", "0.148374868e4"},           {7, 500, 50, "s", "0.469453826e2"},
    {7, 500, 60, "p", "0.721798322e3"},           {7, 500, 60, "cv", "0.576860681e2"},
    {7, 500, 60, "w", "0.241393520e4"},           {7, 500, 60, "s", "0.393599094e2"},
    {7, 643.8, 20, "p", "0.216503820e2"},         {7, 643.8, 20, "cv", "0.992661842e2"},
    {7, 643.8, 20, "w", "0.256043612e3"},         {7, 643.8, 20, "s", "0.817656125e2"},
    {7, 800, 0.01, "p", "0.664864175e-1"},        {7, 800, 0.01, "cv", "0.340033604e2"},
    {7, 800, 0.01, "w", "0.642794634e3"},         {7, 800, 0.01, "s", "0.169067586e3"},
    {7, 800, 0.25, "p", "0.164466177e1"},         {7, 800, 0.25, "cv", "0.344327932e2"},
    {7, 800, 0.25, "w", "0.639281410e3"},         {7, 800, 0.25, "s", "0.142125615e3"},
    {8, 280, 0, "p_sat", "0.823054058e-3"},       {8, 280, 0, "rho_liq", "0.552072786e2"},
    {8, 280, 0, "rho_vap", "0.353747143e-3"},     {8, 280, 0, "h_liq", "0.257444444e3"},
    {8, 280, 0, "h_vap", "0.466106716e5"},        {8, 280, 0, "s_liq", "0.924406091"},
    {8, 280, 0, "s_vap", "0.166471646e3"},        {8, 450, 0, "p_sat", "0.921212105"},
    {8, 450, 0, "rho_liq", "0.492937575e2"},      {8, 450, 0, "rho_vap", "0.264075691"},
    {8, 450, 0, "h_liq", "0.145127149e5"},        {8, 450, 0, "h_vap", "0.515019146e5"},
    {8, 450, 0, "s_liq", "0.406584121e2"},        {8, 450, 0, "s_vap", "0.122856634e3"},
    {8, 625, 0, "p_sat", "0.172118129e2"},        {8, 625, 0, "rho_liq", "0.306770554e2"},
    {8, 625, 0, "rho_vap", "0.694443339e1"},      {8, 625, 0, "h_liq", "0.324533556e5"},
    {8, 625, 0, "h_vap", "0.472460343e5"},        {8, 625, 0, "s_liq", "0.731042291e2"},
    {8, 625, 0, "s_vap", "0.967725149e2"},
};

void PrintTo(const VerificationValue& v, std::ostream* out) {
  *out << "table " << v.table << ", T = " << v.T << " K, rho = " << v.rho << " mol/dm3, "
       << v.property << " = " << v.value;
}

// Half a unit in the last printed digit of a value written as 0.ddd...e<N>; a value printed
// without a decimal point (the identically zero phi0_dt) is exact.
double half_unit_in_last_digit(std::string_view text) {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return 0.0;
  const std::size_t e = text.find('e');
  const int exponent = e == std::string_view::npos ? 0 : std::stoi(std::string(text.substr(e + 1)));
  const int decimals =
      static_cast<int>((e == std::string_view::npos ? text.size() : e) - point - 1);
  return 0.5 * std::pow(10.0, exponent - decimals);
}

// One part of phi by the verification file's name of it: "phi0_dd" -> ideal part, dd.
double derivative(const Derivatives& part, std::string_view name) {
  if (name == "") return part.phi;
  if (name == "_d") return part.d;
  if (name == "_dd") return part.dd;
  if (name == "_t") return part.t;
  if (name == "_tt") return part.tt;
  if (name == "_dt") return part.dt;
  ADD_FAILURE() << "unknown derivative " << name;
  return NAN;
}

// The library's value of one verification entry, in the release's molar units.
double computed(const VerificationValue& v) {
  const std::string_view property = v.property;
  if (v.table == 6) {
    const double delta = v.rho / critical_molar_density;
    const double tau = critical_temperature / v.T;
    if (property.starts_with("phi0")) return derivative(ideal_part(delta, tau), property.substr(4));
    return derivative(residual_part(delta, tau), property.substr(4));
  }
  if (v.table == 7) {
    const State s = state_rho_t(v.rho * molar_mass, v.T);
    if (property == "p") return s.p / 1000.0;
    if (property == "cv") return s.cv * molar_mass;
    if (property == "w") return s.w;
    if (property == "s") return s.s * molar_mass;
  }
  if (v.table == 8) {
    const Saturation sat = saturation_at_t(v.T);
    if (property == "p_sat") return sat.p / 1000.0;
    if (property == "rho_liq") return sat.liquid.rho / molar_mass;
    if (property == "rho_vap") return sat.vapour.rho / molar_mass;
    if (property == "h_liq") return sat.liquid.h * molar_mass;
    if (property == "h_vap") return sat.vapour.h * molar_mass;
    if (property == "s_liq") return sat.liquid.s * molar_mass;
    if (property == "s_vap") return sat.vapour.s * molar_mass;
  }
  ADD_FAILURE() << "unknown entry: table " << v.table << ", " << property;
  return NAN;
}

class Verification : public testing::TestWithParam<VerificationValue> {};

TEST_P(Verification, ReproducesPrintedDigits) {
  const VerificationValue& v = GetParam();
  const double expected = std::strtod(v.value, nullptr);
  const double tolerance = half_unit_in_last_digit(v.value);
  const double actual = computed(v);
  if (tolerance == 0.0) {
    EXPECT_EQ(actual, expected) << v.property;
  } else {
    EXPECT_NEAR(actual, expected, tolerance) << v.property << " printed " << v.value;
  }
}

std::string entry_name(const testing::TestParamInfo<VerificationValue>& info) {
  const VerificationValue& v = info.param;
  std::string name = "table" + std::to_string(v.table) + "_T" + testing::PrintToString(v.T);
  if (v.table != 8) name += "_rho" + testing::PrintToString(v.rho);
  name += std::string("_") + v.property;
  for (char& c : name)
    if (c == '.') c = 'p';
  return name;
}

INSTANTIATE_TEST_SUITE_P(R16_17, Verification, testing::ValuesIn(verification_values), entry_name);

// The residual part at one state in one pass gives the printed residual values too, and agrees
// with the isotherm's form across the range to a few roundings of its largest terms.
TEST(ResidualPoint, AgreesWithThePrintedValuesAndTheIsothermForm) {
  for (const VerificationValue& v : verification_values) {
    const std::string_view property = v.property;
    if (v.table != 6 || !property.starts_with("phir")) continue;
    const double tau = critical_temperature / v.T;
    const Derivatives r = residual_point(v.rho / critical_molar_density, tau, std::log(tau));
    EXPECT_NEAR(derivative(r, property.substr(4)), std::strtod(v.value, nullptr),
                half_unit_in_last_digit(v.value))
        << v.property;
  }
  for (const double T : {210.0, 276.969, 400.0, 600.0, 643.847, 650.0, 825.0}) {
    for (const double delta : {1e-4, 0.05, 0.5, 0.95, 1.0, 1.5, 2.5, 3.5, 4.0}) {
      const double tau = critical_temperature / T;
      const Derivatives expected = residual_part(delta, tau);
      const Derivatives actual = residual_point(delta, tau, std::log(tau));
      for (const char* name : {"", "_d", "_dd", "_t", "_tt", "_dt"}) {
        const double e = derivative(expected, name);
        EXPECT_NEAR(derivative(actual, name), e, 1e-13 * std::max(1.0, std::abs(e)))
            << "T = " << T << " K, delta = " << delta << ", phir" << name;
      }
    }
  }
}

}  // namespace
}  // namespace formulation2017
