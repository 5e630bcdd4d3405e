// The search in T along an isochore: the density factors of the residual sum once
// (ResidualIsochore), a start interpolated in a table of u over (T, delta), Halley's steps in
// tau = Tc / T that evaluate only the tau derivatives of phi and stop when the bound on the next
// step's error is below the rounding, and the whole state once at the root.
#include "iapws/isochore_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <tuple>

#include "binary64/binary64.h"
#include "iapws/constants.h"
#include "iapws/error.h"
#include "iapws/ice.h"
#include "iapws/properties.h"
#include "iapws/reduced_helmholtz.h"
#include "iapws/root_finding.h"

namespace formulation2017 {
namespace {

constexpr double epsilon = std::numeric_limits<double>::epsilon();

// The table of the start: u (kJ/kg) at delta = 0 (the ideal gas), 0.05, ..., 4 and T = 210, 225,
// ..., 825 K, the formulation's single-phase values (inside the saturation curve too).
constexpr int rows = 81, columns = 42;
constexpr double row_step = 0.05, column_step = 15.0;
static_assert(min_vapour_temperature + column_step * (columns - 1) == max_temperature);

using EnergyTable = std::array<std::array<double, columns>, rows>;

const EnergyTable& energy_table() {
  static const EnergyTable table = [] {
    EnergyTable t{};
    for (int j = 0; j < columns; ++j) {
      const double T = min_vapour_temperature + column_step * j;
      const double tau = critical_temperature / T;
      const ResidualIsotherm residual(tau);
      t[0][j] = gas_constant * critical_temperature * ideal_temperature_derivatives(tau).t;
      for (int i = 1; i < rows; ++i) t[i][j] = properties(residual, T, i * row_step).u;
    }
    return t;
  }();
  return table;
}

// The temperature, K, from which the steps start: interpolated linearly in delta between two
// rows of the table and in T between the two columns whose u enclose u.
double start_temperature(double delta, double u) {
  const EnergyTable& table = energy_table();
  const double position = std::min(delta / row_step, rows - 1.0);
  const int i = std::min(static_cast<int>(position), rows - 2);
  const double share = position - i;
  const auto at = [&](int j) { return table[i][j] + share * (table[i + 1][j] - table[i][j]); };
  int low = 0, high = columns - 1;
  const double u_low = at(low), u_high = at(high);
  if (!(u > u_low)) return min_vapour_temperature;
  if (!(u < u_high)) return max_temperature;
  while (high - low > 1) {
    const int middle = (low + high) / 2;
    (at(middle) <= u ? low : high) = middle;
  }
  const double share_in_t = std::clamp((u - at(low)) / (at(high) - at(low)), 0.0, 1.0);
  return min_vapour_temperature + column_step * (low + share_in_t);
}

}  // namespace

std::optional<State> isochore_root(double delta, double u) {
  const ResidualIsochore residual(delta);
  // In tau = Tc / T: g = u / (R Tc) - phi_t rises with tau (by cv / (R tau^2)), its slopes
  // -phi_tt, -phi_ttt and -phi_tttt.
  const double target = u / (gas_constant * critical_temperature);
  // Halley's error constant at the last evaluation: a step s leaves an error of about
  // |c2^2 - c3| s^3, c2 = g'' / (2 g'), c3 = g''' / (6 g').
  double error_constant = 0.0;
  double tau;
  try {
    tau = halley_in_bracket(
        [&](double x) {
          const TemperatureDerivatives i = ideal_temperature_derivatives(x);
          const TemperatureDerivatives r = residual.temperature_derivatives(x, binary64::log(x));
          const double slope = -(i.tt + r.tt), curvature = -(i.ttt + r.ttt);
          const double c2 = curvature / (2.0 * slope), c3 = -(i.tttt + r.tttt) / (6.0 * slope);
          error_constant = std::abs(c2 * c2 - c3);
          return std::tuple{target - (i.t + r.t), slope, curvature};
        },
        critical_temperature / max_temperature, critical_temperature / min_vapour_temperature,
        critical_temperature / start_temperature(delta, u),
        [&](double x) {
          // A step whose error would be below 1e-14 tau ends the search.
          const double rounding = 4.0 * epsilon * x;
          if (!(error_constant > 0.0 && error_constant < 1e300)) return rounding;
          return std::max(rounding, binary64::pow(1e-14 * x / error_constant, 1.0 / 3.0));
        },
        "the temperature");
  } catch (const Error&) {
    return std::nullopt;
  }
  const double T = critical_temperature / tau;
  const State state = properties(residual, T, delta);
  if (!(std::abs(state.u - u) <= state.cv * 2e-13 * T + 4.0 * epsilon * std::abs(u)))
    return std::nullopt;
  return state;
}

}  // namespace formulation2017
