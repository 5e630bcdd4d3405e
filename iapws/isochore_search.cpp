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
#include "iapws/hermite.h"
#include "iapws/ice.h"
#include "iapws/properties.h"
#include "iapws/reduced_helmholtz.h"
#include "iapws/root_finding.h"

namespace formulation2017 {
namespace {

constexpr double epsilon = std::numeric_limits<double>::epsilon();

// The table of the start: u (kJ/kg) and cv (kJ/(kg K)) at sqrt(delta) = 0 (the ideal gas), 0.02,
// ..., 2 and T = 210, 225, ..., 825 K, the formulation's single-phase values (inside the
// saturation curve too). The rows lie closer in the dilute gas, where the vapour's isochores
// leave the saturation curve.
constexpr int rows = 101, columns = 42;
constexpr double row_step = 0.02, column_step = 15.0;
static_assert(min_vapour_temperature + column_step * (columns - 1) == max_temperature);

struct Energy {
  double u, cv;
};
using EnergyTable = std::array<std::array<Energy, columns>, rows>;

const EnergyTable& energy_table() {
  static const EnergyTable table = [] {
    EnergyTable t{};
    for (int j = 0; j < columns; ++j) {
      const double T = min_vapour_temperature + column_step * j;
      const double tau = critical_temperature / T;
      const ResidualIsotherm residual(tau);
      const TemperatureDerivatives ideal = ideal_temperature_derivatives(tau);
      t[0][j] = {gas_constant * critical_temperature * ideal.t,
                 -gas_constant * tau * tau * ideal.tt};
      for (int i = 1; i < rows; ++i) {
        const State s = properties(residual, T, (i * row_step) * (i * row_step));
        t[i][j] = {s.u, s.cv};
      }
    }
    return t;
  }();
  return table;
}

// The rows of the gas, sqrt(delta) up to 0.8, and for each the reciprocals of the
// denominators of the parabola in delta through it and its neighbours.
constexpr int dilute_rows = 40;
struct DiluteWeights {
  double below, at_row, above;
};
constexpr std::array<DiluteWeights, dilute_rows + 1> dilute_weights = [] {
  std::array<DiluteWeights, dilute_rows + 1> r{};
  for (int i = 1; i <= dilute_rows; ++i) {
    const double k = i;
    r[i] = {1.0 / (4.0 * k * (2.0 * k - 1.0)), -1.0 / ((2.0 * k - 1.0) * (2.0 * k + 1.0)),
            1.0 / (4.0 * k * (2.0 * k + 1.0))};
  }
  return r;
}();

// The temperature, K, from which the steps start: u and cv interpolated through the three nearest
// rows of the table (a parabola in sqrt(delta), in delta in the gas), the two columns whose
// u enclose u found by bisection, and between them the cubic in T through their u and cv solved for
// u.
double start_temperature(double delta, double u) {
  const EnergyTable& table = energy_table();
  const double position = std::min(std::sqrt(delta) / row_step, rows - 1.0);
  const int i = std::clamp(static_cast<int>(position + 0.5), 1, rows - 2);
  const double x = position - i;
  double w_below, w, w_above;
  if (i <= dilute_rows) {
    // In the gas u is nearly a polynomial of low degree in delta (the virial series):
    // the parabola in delta through the rows' (i - 1)^2, i^2 and (i + 1)^2 (times row_step^2).
    const double k = i;
    // (sqrt(delta) / row_step)^2 = (i + x)^2 less each of the three.
    const double from_below = (x + 1.0) * (2.0 * k + x - 1.0), from_row = x * (2.0 * k + x),
                 from_above = (x - 1.0) * (2.0 * k + x + 1.0);
    const DiluteWeights& r = dilute_weights[i];
    w_below = from_row * from_above * r.below, w = from_below * from_above * r.at_row,
    w_above = from_below * from_row * r.above;
  } else {
    w_below = 0.5 * x * (x - 1.0), w = (1.0 - x) * (1.0 + x), w_above = 0.5 * x * (x + 1.0);
  }
  const auto at = [&](int j) {
    const Energy& a = table[i - 1][j];
    const Energy& b = table[i][j];
    const Energy& c = table[i + 1][j];
    return Energy{w_below * a.u + w * b.u + w_above * c.u,
                  w_below * a.cv + w * b.cv + w_above * c.cv};
  };
  if (!(u > at(0).u)) return min_vapour_temperature;
  if (!(u < at(columns - 1).u)) return max_temperature;
  // The columns by bisection in the nearest row alone, then moved to those of the interpolated
  // row.
  const std::array<Energy, columns>& nearest = table[x < 0.0 ? i : i + 1];
  int low = 0, high = columns - 1;
  while (high - low > 1) {
    const int middle = (low + high) / 2;
    (nearest[middle].u <= u ? low : high) = middle;
  }
  while (low > 0 && at(low).u > u) --low;
  while (low < columns - 2 && at(low + 1).u <= u) ++low;
  high = low + 1;
  // The cubic Hermite interpolant of u on the interval, s from 0 to 1: from the straight line
  // through its ends, Newton steps on the cubic.
  const Energy a = at(low), b = at(high);
  const double s = hermite_inverse(a.u, b.u, a.cv * column_step, b.cv * column_step, u, 2);
  return min_vapour_temperature + column_step * (low + s);
}

}  // namespace

std::optional<IsochoreTemperature> isochore_temperature(const ResidualIsochore& residual,
                                                        double delta, double u) {
  // In tau = Tc / T: g = u / (R Tc) - phi_t rises with tau (by cv / (R tau^2)), its slopes
  // -phi_tt, -phi_ttt and -phi_tttt.
  const double target = u / (gas_constant * critical_temperature);
  // Halley's error constant at the last evaluation: a step s leaves an error of about
  // |c2^2 - c3| s^3, c2 = g'' / (2 g'), c3 = g''' / (6 g').
  double error_constant = 0.0, last_tau = 0.0;
  IsochoreTemperature found;
  double tau;
  try {
    tau = halley_in_bracket(
        [&](double x) {
          found.ideal = ideal_factors(x);
          found.factors = temperature_factors(x, binary64::log(x));
          const TemperatureDerivatives i = ideal_temperature_derivatives(found.ideal);
          const TemperatureDerivatives r = residual.temperature_derivatives(found.factors);
          const double slope = -(i.tt + r.tt), curvature = -(i.ttt + r.ttt);
          const double c2 = curvature / (2.0 * slope), c3 = -(i.tttt + r.tttt) / (6.0 * slope);
          error_constant = std::abs(c2 * c2 - c3);
          last_tau = x;
          return std::tuple{target - (i.t + r.t), slope, curvature};
        },
        critical_temperature / max_temperature, critical_temperature / min_vapour_temperature,
        critical_temperature / start_temperature(delta, u),
        [&](double x) {
          // A step whose error would be below 1e-14 tau ends the search (the step itself is
          // the tolerance then, without a cube root).
          const double rounding = 4.0 * epsilon * x, step = std::abs(x - last_tau);
          if (!(error_constant > 0.0 && error_constant < 1e300)) return rounding;
          return std::max(rounding, error_constant * step * step * step <= 1e-14 * x ? step : 0.0);
        },
        "the temperature");
  } catch (const Error&) {
    return std::nullopt;
  }
  found.T = critical_temperature / tau;
  return found;
}

namespace {

// The state when it has u to the rounding.
std::optional<State> with_energy(const State& state, double u) {
  if (!(std::abs(state.u - u) <= state.cv * 2e-13 * state.T + 4.0 * epsilon * std::abs(u)))
    return std::nullopt;
  return state;
}

}  // namespace

std::optional<State> isochore_state(const ResidualIsochore& residual,
                                    const IsochoreTemperature& found, double delta, double u) {
  const double T = found.T, tau = critical_temperature / T;
  const TemperatureFactors factors = nearby_temperature_factors(found.factors, tau);
  const IdealFactors ideal = nearby_ideal_factors(found.ideal, tau);
  return with_energy(properties_from_parts(T, delta, ideal_part(delta, factors.log_tau, ideal),
                                           residual.at_by_reciprocal(factors)),
                     u);
}

std::optional<State> isochore_root(double delta, double u) {
  const ResidualIsochore residual(delta);
  const std::optional<IsochoreTemperature> found = isochore_temperature(residual, delta, u);
  return found ? with_energy(properties(residual, found->T, delta), u) : std::nullopt;
}

}  // namespace formulation2017
