// The start tables: on grids of isobars in ln p and temperatures uniform in T (the whole range,
// and a finer one about the critical point that is looked in first), the state of each branch (the
// liquid below the saturation temperature and a little above it, metastable there; the vapour above
// it and a little below), with ln delta, h, s and u, their slopes in T at constant p and in ln p at
// constant T from the state's derivatives, and the mixed derivative from the slopes in ln p of the
// neighbouring nodes. Each isobar is made on its first use (some 250 to 300 states, about 0.5 to
// 0.6 ms); the saturated values at the whole range's isobars, for the side of the curve a value
// lies on, once, on first use.
#include "iapws/pressure_start.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "binary64/binary64.h"
#include "iapws/formulation.h"
#include "iapws/hermite.h"
#include "iapws/ice.h"
#include "iapws/isotherm.h"
#include "iapws/superancillary.h"

namespace formulation2017 {
namespace {

// A grid of isobars and temperatures: `coarse_isobars` isobars coarse_log_p_step apart in ln p
// from lowest_log_p, then fine_log_p_step apart up to the last of `isobars`; `temperatures`
// temperatures T_step apart from lowest_T (K).
struct Grid {
  double lowest_log_p, coarse_log_p_step, fine_log_p_step;
  int coarse_isobars, isobars;
  double lowest_T, T_step;
  int temperatures;
  // ln p of isobar i.
  double log_p(int i) const {
    return i <= coarse_isobars ? lowest_log_p + i * coarse_log_p_step
                               : fine_log_p() + (i - coarse_isobars) * fine_log_p_step;
  }
  double fine_log_p() const { return lowest_log_p + coarse_isobars * coarse_log_p_step; }
  // The position of ln p on the grid: the isobar index plus the share of the way to the next.
  double position(double log_p) const {
    return log_p < fine_log_p() ? (log_p - lowest_log_p) / coarse_log_p_step
                                : coarse_isobars + (log_p - fine_log_p()) / fine_log_p_step;
  }
};

// The whole range: isobars a quarter apart in ln p from 9.1e-4 kPa up to 4.9 MPa, then an eighth
// of that apart up to max_pressure (the dense fluid's properties curve more in p: cells a quarter
// wide leave the start 1e-5 to 1e-3 off there), temperatures 2 K apart from the lowest of the
// vapour to 825 K.
constexpr double highest_log_p = 13.997832114758229;  // ln(1.2e6)
constexpr Grid whole_range = {highest_log_p - 176 * 0.03125 - 62 * 0.25,
                              0.25,
                              0.03125,
                              62,
                              62 + 176 + 1,
                              min_vapour_temperature,
                              (max_temperature - min_vapour_temperature) / 307,
                              308};

// About the critical point, where h, s and u rise steeply with T along the isobars and the
// density steeply with p along the isotherms (the whole range's cells leave the start up to 1e-2
// off there): isobars 1/256 apart in ln p from 17 MPa to 35.1 MPa, temperatures 0.25 K apart from
// 620 K to 680 K.
constexpr Grid near_critical = {9.740968623038354,  // ln(17000)
                                1.0 / 256,         1.0 / 256, 0, 186, 620.0, 0.25, 241};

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
  double p = 0.0;               // kPa
  double to_next_isobar = 0.0;  // 1 / (the next isobar's pressure - p), 1/kPa
  // The pressure step to the next isobar over p and over the next isobar's pressure.
  double width_over_p = 0.0, width_over_next_p = 0.0;
  int low = 0, count = 0;
  std::vector<Node> nodes;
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
  // Below the triple point the stable state where it is the branch's phase, else the branch's
  // root on the sampled isotherm beyond the ice curves (which gives the cells along the curves
  // their nodes).
  const DensityRoot root = liquid ? DensityRoot::liquid : DensityRoot::vapour;
  State s;
  try {
    std::optional<StableState> stable;
    if (T < triple_point_temperature && fluid_accepts(p, T)) stable = stable_state_pt(p, T);
    if (T >= triple_point_temperature) {
      s = state_pt(p, T, root);
    } else if (stable && (stable->phase == Phase::liquid) == liquid) {
      s = stable->state;
    } else {
      const Isotherm isotherm(T);
      s = isotherm.state(isotherm.density(p, root));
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
Isobar make_isobar(const Grid& grid, bool liquid, int i) {
  const double p = std::min(binary64::exp(grid.log_p(i)), max_pressure);
  Isobar isobar;
  std::vector<Node>& run = isobar.nodes;
  run.reserve(grid.temperatures);
  isobar.p = p;
  if (i + 1 < grid.isobars) {
    const double next_p = std::min(binary64::exp(grid.log_p(i + 1)), max_pressure);
    isobar.to_next_isobar = 1.0 / (next_p - p);
    isobar.width_over_p = (next_p - p) / p;
    isobar.width_over_next_p = (next_p - p) / next_p;
  }
  for (int j = 0; j < grid.temperatures; ++j) {
    const std::optional<Node> node = branch_node(liquid, p, grid.lowest_T + j * grid.T_step);
    if (!node) {
      if (isobar.count > 0) break;
      continue;
    }
    if (isobar.count++ == 0) isobar.low = j;
    run.push_back(*node);
  }
  run.shrink_to_fit();
  // The vapour's ln delta less ln p and s plus R ln p: what the ideal gas leaves of them, smooth in
  // p down to zero pressure.
  if (!liquid) {
    for (int j = 0; j < isobar.count; ++j) {
      run[j][0].value -= grid.log_p(i);
      run[j][0].by_log_p -= 1.0;
      run[j][2].value += gas_constant * grid.log_p(i);
      run[j][2].by_log_p += gas_constant;
    }
  }
  for (int j = 0; j < isobar.count; ++j) {
    const int a = std::max(j - 1, 0), b = std::min(j + 1, isobar.count - 1);
    if (a == b) continue;
    for (int k = 0; k < functions; ++k)
      run[j][k].mixed = (run[b][k].by_log_p - run[a][k].by_log_p) / ((b - a) * grid.T_step);
  }
  return isobar;
}

// The isobars of one branch on a grid, each made on first use.
class BranchTable {
 public:
  BranchTable(const Grid& grid, bool liquid)
      : grid_(grid),
        liquid_(liquid),
        made_(std::make_unique<std::once_flag[]>(grid.isobars)),
        isobars_(grid.isobars) {}
  std::optional<StartPoint> start(int function, double p, double log_p, double value) const;

 private:
  const Isobar& isobar(int i) const {
    std::call_once(made_[i], [this, i] { isobars_[i] = make_isobar(grid_, liquid_, i); });
    return isobars_[i];
  }
  const Grid& grid_;
  bool liquid_;
  std::unique_ptr<std::once_flag[]> made_;
  mutable std::vector<Isobar> isobars_;
};

std::optional<StartPoint> BranchTable::start(int function, double p, double log_p,
                                             double value) const {
  const double x = grid_.position(log_p);
  if (!(x >= 0.0 && x <= grid_.isobars - 1)) return std::nullopt;
  const int i = std::min(static_cast<int>(x), grid_.isobars - 2);
  const Isobar &below = isobar(i), &above = isobar(i + 1);
  const int low = std::max(below.low, above.low);
  const int high = std::min(below.low + below.count, above.low + above.count);
  if (high - low < 2) return std::nullopt;
  // Across the cell the polynomials are in p (the vapour's departure from the ideal gas and the
  // liquid's compression go nearly as p): its share t of the cell's width, the slopes in ln p
  // times the width over each isobar's pressure.
  const double width_below = below.width_over_p, width_above = below.width_over_next_p;
  const double t = std::clamp((p - below.p) * below.to_next_isobar, 0.0, 1.0);
  if (!liquid_ && function == 2) value += gas_constant * log_p;
  // The function on the query's isobar at node j, and its slope in T.
  auto value_at = [&](int k, int j) {
    const NodeValue& a = below.at(j)[k];
    const NodeValue& b = above.at(j)[k];
    return hermite(a.value, b.value, a.by_log_p * width_below, b.by_log_p * width_above, t);
  };
  auto slope_at = [&](int k, int j) {
    const NodeValue& a = below.at(j)[k];
    const NodeValue& b = above.at(j)[k];
    return hermite(a.by_T, b.by_T, a.mixed * width_below, b.mixed * width_above, t) * grid_.T_step;
  };
  // The cell [j, j + 1] whose values hold value: the last node at or below it.
  int first = low, last = high - 1;
  double y_first = value_at(function, first), y_last = value_at(function, last);
  if (!(value >= y_first && value <= y_last && y_last > y_first)) return std::nullopt;
  // From the node where the chord through the ends meets value (the values rise nearly in
  // proportion to T) a few nodes on towards it, then by halving what remains.
  bool rising = true;
  auto probe = [&](int j) {
    const double y = value_at(function, j);
    rising = y <= value;
    (rising ? first : last) = j;
    (rising ? y_first : y_last) = y;
  };
  if (last - first > 1) {
    probe(std::clamp(
        first + static_cast<int>((value - y_first) / (y_last - y_first) * (last - first) + 0.5),
        first + 1, last - 1));
  }
  for (int step = 0; step < 3 && last - first > 1; ++step) probe(rising ? first + 1 : last - 1);
  while (last - first > 1) probe((first + last) / 2);
  // The root of the cubic in the cell, by Newton steps from the chord's.
  const double s_first = slope_at(function, first), s_last = slope_at(function, last);
  const double u = hermite_inverse(y_first, y_last, s_first, s_last, value, 2);
  const double log_delta =
      hermite(value_at(0, first), value_at(0, last), slope_at(0, first), slope_at(0, last), u) +
      (liquid_ ? 0.0 : log_p);
  return StartPoint{grid_.lowest_T + (first + u) * grid_.T_step, binary64::exp(log_delta)};
}

// The saturated values at each isobar of the whole range within the saturation pressures: h, s and
// u (the targets' order) of the liquid and the vapour, from their expansions; zero beyond.
struct SaturatedIsobar {
  bool inside = false;
  std::array<double, 3> liquid{}, vapour{};
};
using SaturatedIsobars = std::array<SaturatedIsobar, whole_range.isobars>;

SaturatedIsobars make_saturated_isobars() {
  SaturatedIsobars table{};
  const double p_low = saturation_curve_pressure(min_temperature);
  const double p_high = saturation_curve_pressure(max_saturation_temperature);
  for (int i = 0; i < whole_range.isobars; ++i) {
    const double p = binary64::exp(whole_range.log_p(i));
    if (!(p >= p_low && p <= p_high)) continue;
    const double T_sat = saturation_curve_temperature(p);
    const SaturatedValues h = saturated_enthalpy(T_sat), s = saturated_entropy(T_sat),
                          u = saturated_internal_energy(T_sat);
    table[i] = {true, {h.liquid, s.liquid, u.liquid}, {h.vapour, s.vapour, u.vapour}};
  }
  return table;
}

}  // namespace

std::optional<BranchStart> pressure_start_off_curve(PressureTarget target, double p, double log_p,
                                                    double value) {
  static const SaturatedIsobars saturated = make_saturated_isobars();
  const double x = whole_range.position(log_p);
  if (!(x >= 0.0 && x < whole_range.isobars - 1)) return std::nullopt;
  const int i = static_cast<int>(x);
  const SaturatedIsobar &below = saturated[i], &above = saturated[i + 1];
  if (!below.inside || !above.inside) return std::nullopt;
  const int k = static_cast<int>(target);
  const double share = x - i;
  const double liquid = below.liquid[k] + share * (above.liquid[k] - below.liquid[k]);
  const double vapour = below.vapour[k] + share * (above.vapour[k] - below.vapour[k]);
  const bool on_liquid = value < liquid - std::abs(above.liquid[k] - below.liquid[k]);
  if (!on_liquid && !(value > vapour + std::abs(above.vapour[k] - below.vapour[k])))
    return std::nullopt;
  const std::optional<StartPoint> start = pressure_start(on_liquid, target, p, log_p, value);
  if (!start) return std::nullopt;
  return BranchStart{on_liquid, *start};
}

std::optional<StartPoint> pressure_start(bool liquid, PressureTarget target, double p, double log_p,
                                         double value) {
  static const BranchTable liquid_table(whole_range, true), vapour_table(whole_range, false);
  static const BranchTable critical_liquid(near_critical, true),
      critical_vapour(near_critical, false);
  const int function = 1 + static_cast<int>(target);
  if (log_p >= near_critical.lowest_log_p &&
      log_p <= near_critical.log_p(near_critical.isobars - 1))
    if (auto start = (liquid ? critical_liquid : critical_vapour).start(function, p, log_p, value))
      return start;
  if (liquid || log_p >= whole_range.lowest_log_p) {
    return (liquid ? liquid_table : vapour_table).start(function, p, log_p, value);
  }
  // Below the tables the vapour is an ideal gas to far better than a start needs: h and u those of
  // the lowest isobar, s lower by R ln(p / p0), the density in proportion to p.
  const double shift =
      target == PressureTarget::entropy ? gas_constant * (log_p - whole_range.lowest_log_p) : 0.0;
  std::optional<StartPoint> start =
      vapour_table.start(function, 0.0, whole_range.lowest_log_p, value + shift);
  if (start) start->delta *= binary64::exp(log_p - whole_range.lowest_log_p);
  return start;
}

}  // namespace formulation2017
