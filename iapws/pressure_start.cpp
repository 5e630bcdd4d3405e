// The start tables: on a grid of isobars uniform in ln p and temperatures uniform in T, the
// state of each branch (the liquid below the saturation temperature and a little above it,
// metastable there; the vapour above it and a little below), with ln delta, h, s and u, their
// slopes in T at constant p and in ln p at constant T from the state's derivatives, and the
// mixed derivative from the slopes in ln p of the neighbouring nodes. Each isobar is made on its
// first use (some 150 states, a fraction of a millisecond).
#include "iapws/pressure_start.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>

#include "binary64/binary64.h"
#include "iapws/formulation.h"
#include "iapws/ice.h"
#include "iapws/superancillary.h"

namespace formulation2017 {
namespace {

// The grid: 85 isobars a quarter apart in ln p from 9.1e-4 kPa up to max_pressure, temperatures
// 4 K apart from the lowest of the vapour to 825 K.
constexpr double log_p_step = 0.25;
constexpr int isobars = 85;
constexpr double highest_log_p = 13.997832114758229;  // ln(1.2e6)
constexpr double lowest_log_p = highest_log_p - (isobars - 1) * log_p_step;
constexpr double lowest_T = min_vapour_temperature;
constexpr int temperatures = 308;
constexpr double T_step = (max_temperature - lowest_T) / (temperatures - 1);
// How far past the saturation temperature, K, a branch is tabulated into its metastable part:
// beyond the rise of the saturation temperature across a cell (up to some 20 K).
constexpr double metastable_reach = 30.0;

// ln delta, h, s and u.
constexpr int functions = 4;

// One function at one node: its value, its slope in T (per K) at constant p, its slope in ln p at
// constant T, and the slope in T of that.
struct NodeValue {
  double value, by_T, by_log_p, mixed;
};
using Node = std::array<NodeValue, functions>;

// The valid nodes of one isobar: one run of temperatures from `low` on.
struct Isobar {
  int low = 0, count = 0;
  std::unique_ptr<Node[]> nodes;
  bool holds(int j) const { return j >= low && j < low + count; }
  const Node& at(int j) const { return nodes[j - low]; }
};

// The node of the branch at p (kPa) and T (K): nothing where the branch has no state or lies
// farther than metastable_reach past the saturation temperature.
std::optional<Node> branch_node(bool liquid, double p, double T) {
  if (p >= saturation_curve_pressure(min_temperature) &&
      p <= saturation_curve_pressure(max_saturation_temperature)) {
    const double T_sat = saturation_curve_temperature(p);
    if (liquid ? T > T_sat + metastable_reach : T < T_sat - metastable_reach) return std::nullopt;
  } else if (p < saturation_curve_pressure(min_temperature) && liquid) {
    return std::nullopt;
  }
  // Below the triple point the stable state of the branch's phase (where the fluid is stable).
  State s;
  try {
    if (T < triple_point_temperature) {
      const StableState stable = stable_state_pt(p, T);
      if ((stable.phase == Phase::liquid) != liquid) return std::nullopt;
      s = stable.state;
    } else {
      s = state_pt(p, T, liquid ? DensityRoot::liquid : DensityRoot::vapour);
    }
  } catch (const Error&) {
    return std::nullopt;
  }
  if (!(s.dp_drho > 0.0)) return std::nullopt;
  const double rho2 = s.rho * s.rho;
  // (d v / d T) at constant p, and the slopes in p at constant T.
  const double v_T = s.dp_dT / (rho2 * s.dp_drho);
  const double h_p = s.dh_drho / s.dp_drho, u_p = s.du_drho / s.dp_drho;
  return Node{
      {{binary64::log(s.rho / critical_density), -v_T * s.rho, p / (s.rho * s.dp_drho), 0.0},
       {s.h, s.cp, p * h_p, 0.0},
       {s.s, s.cp / T, -p * v_T, 0.0},
       {s.u, s.cp - p * v_T, p * u_p, 0.0}}};
}

// Isobar i of the branch: its first run of valid nodes, the mixed slopes from the neighbouring
// nodes' slopes in ln p.
Isobar make_isobar(bool liquid, int i) {
  const double p = std::min(binary64::exp(lowest_log_p + i * log_p_step), max_pressure);
  std::array<Node, temperatures> run;
  Isobar isobar;
  for (int j = 0; j < temperatures; ++j) {
    const std::optional<Node> node = branch_node(liquid, p, lowest_T + j * T_step);
    if (!node) {
      if (isobar.count > 0) break;
      continue;
    }
    if (isobar.count == 0) isobar.low = j;
    run[isobar.count++] = *node;
  }
  // The vapour's ln delta less ln p and s plus R ln p: what the ideal gas leaves of them, smooth in
  // p down to zero pressure.
  if (!liquid) {
    for (int j = 0; j < isobar.count; ++j) {
      run[j][0].value -= lowest_log_p + i * log_p_step;
      run[j][0].by_log_p -= 1.0;
      run[j][2].value += gas_constant * (lowest_log_p + i * log_p_step);
      run[j][2].by_log_p += gas_constant;
    }
  }
  for (int j = 0; j < isobar.count; ++j) {
    const int a = std::max(j - 1, 0), b = std::min(j + 1, isobar.count - 1);
    if (a == b) continue;
    for (int k = 0; k < functions; ++k)
      run[j][k].mixed = (run[b][k].by_log_p - run[a][k].by_log_p) / ((b - a) * T_step);
  }
  isobar.nodes = std::make_unique<Node[]>(isobar.count);
  std::copy(run.begin(), run.begin() + isobar.count, isobar.nodes.get());
  return isobar;
}

// The isobars of one branch, each made on first use.
class BranchTable {
 public:
  explicit BranchTable(bool liquid) : liquid_(liquid) {}
  std::optional<StartPoint> start(int function, double log_p, double value) const;

 private:
  const Isobar& isobar(int i) const {
    std::call_once(made_[i], [this, i] { isobars_[i] = make_isobar(liquid_, i); });
    return isobars_[i];
  }
  bool liquid_;
  mutable std::array<std::once_flag, isobars> made_;
  mutable std::array<Isobar, isobars> isobars_;
};

// The cubic Hermite polynomial through (0, a) and (1, b) with slopes da and db, at t.
double hermite(double a, double b, double da, double db, double t) {
  const double d = b - a;
  return a + t * (da + t * ((3.0 * d - 2.0 * da - db) + t * (da + db - 2.0 * d)));
}
double hermite_slope(double a, double b, double da, double db, double t) {
  const double d = b - a;
  return da + t * (2.0 * (3.0 * d - 2.0 * da - db) + 3.0 * t * (da + db - 2.0 * d));
}

std::optional<StartPoint> BranchTable::start(int function, double log_p, double value) const {
  const double x = (log_p - lowest_log_p) / log_p_step;
  if (!(x >= 0.0 && x <= isobars - 1)) return std::nullopt;
  const int i = std::min(static_cast<int>(x), isobars - 2);
  const Isobar &below = isobar(i), &above = isobar(i + 1);
  // Across the cell the polynomials are in p (the vapour's departure from the ideal gas and the
  // liquid's compression go nearly as p): its share t of the cell's width, the slopes in ln p
  // times the width over each isobar's pressure.
  constexpr double width_below = 0.2840254166877414;   // exp(log_p_step) - 1
  constexpr double width_above = 0.22119921692859512;  // 1 - exp(-log_p_step)
  const double t = (binary64::exp(log_p - lowest_log_p - i * log_p_step) - 1.0) / width_below;
  if (!liquid_) {
    if (function == 2) value += gas_constant * log_p;
  }
  const int low = std::max(below.low, above.low);
  const int high = std::min(below.low + below.count, above.low + above.count);
  if (high - low < 2) return std::nullopt;
  // The function and its slope in T on the query's isobar at node j.
  struct OnIsobar {
    double value, by_T;
  };
  auto at = [&](int k, int j) {
    const NodeValue& a = below.at(j)[k];
    const NodeValue& b = above.at(j)[k];
    return OnIsobar{
        hermite(a.value, b.value, a.by_log_p * width_below, b.by_log_p * width_above, t),
        hermite(a.by_T, b.by_T, a.mixed * width_below, b.mixed * width_above, t)};
  };
  // The cell [j, j + 1] whose values hold value: the last node at or below it.
  int first = low, last = high - 1;
  if (!(value >= at(function, first).value && value <= at(function, last).value))
    return std::nullopt;
  while (last - first > 1) {
    const int middle = (first + last) / 2;
    (at(function, middle).value <= value ? first : last) = middle;
  }
  const OnIsobar a = at(function, first), b = at(function, last);
  // The root of the cubic in the cell, by Newton steps from the chord's.
  double u = (value - a.value) / (b.value - a.value);
  for (int step = 0; step < 3; ++step) {
    const double slope = hermite_slope(a.value, b.value, a.by_T * T_step, b.by_T * T_step, u);
    if (!(slope > 0.0)) break;
    u = std::clamp(
        u - (hermite(a.value, b.value, a.by_T * T_step, b.by_T * T_step, u) - value) / slope, 0.0,
        1.0);
  }
  const OnIsobar da = at(0, first), db = at(0, last);
  const double log_delta =
      hermite(da.value, db.value, da.by_T * T_step, db.by_T * T_step, u) + (liquid_ ? 0.0 : log_p);
  return StartPoint{lowest_T + (first + u) * T_step, binary64::exp(log_delta)};
}

}  // namespace

std::optional<StartPoint> pressure_start(bool liquid, PressureTarget target, double p,
                                         double value) {
  static const BranchTable liquid_table(true), vapour_table(false);
  const int function = 1 + static_cast<int>(target);
  const double log_p = binary64::log(p);
  if (liquid || log_p >= lowest_log_p) {
    return (liquid ? liquid_table : vapour_table).start(function, log_p, value);
  }
  // Below the tables the vapour is an ideal gas to far better than a start needs: h and u those of
  // the lowest isobar, s lower by R ln(p / p0), the density in proportion to p.
  const double shift =
      target == PressureTarget::entropy ? gas_constant * (log_p - lowest_log_p) : 0.0;
  std::optional<StartPoint> start = vapour_table.start(function, lowest_log_p, value + shift);
  if (start) start->delta *= binary64::exp(log_p - lowest_log_p);
  return start;
}

}  // namespace formulation2017
