// The IAPWS-2017 formulation along one isotherm: branch sampling, spinodals, density roots and
// properties. Pressures in kPa, densities as delta = rho / critical_density.
#include "iapws/isotherm.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "binary64/binary64.h"
#include "iapws/properties.h"
#include "iapws/root_finding.h"

namespace formulation2017 {
namespace {

// Reduced densities at which every isotherm is sampled: 0.005 x 1.2^k below 0.1 (the vapour
// spinodal lies above 0.0107 in range), then steps of 0.05 up to 4.
constexpr int geometric_count = 17;
constexpr int grid_size = geometric_count + 79;
constexpr std::array<double, grid_size> make_grid() {
  std::array<double, grid_size> grid{};
  double delta = 0.005;
  for (int k = 0; k < geometric_count; ++k, delta *= 1.2) grid[k] = delta;
  for (int j = 0; j < grid_size - geometric_count; ++j) grid[geometric_count + j] = (j + 2) / 20.0;
  return grid;
}
constexpr std::array<double, grid_size> grid = make_grid();

// Width below which the search for an unstable density near the critical point gives up.
constexpr double critical_search_width = 1e-10;

constexpr double epsilon = std::numeric_limits<double>::epsilon();
double relative_tolerance(double x) {
  return 4.0 * epsilon * std::abs(x);
}

// p / (rho_c R T) at reduced density delta.
double reduced_pressure(double delta, const Derivatives& r) {
  return delta * compressibility(delta, r);
}

}  // namespace

Isotherm::Isotherm(double T) : T_(T), residual_(critical_temperature / T) {
  // The vapour side is sampled upwards and the liquid side downwards, each up to its first
  // unstable sample; the samples between are never needed.
  std::array<double, grid_size> stable{}, p{};
  auto sample = [&](int k) {
    const Derivatives r = residual_.at(grid[k]);
    stable[k] = stability(grid[k], r);
    p[k] = pressure_of(grid[k], r);
    return stable[k] > 0.0;
  };
  int first_unstable = 0;
  while (first_unstable < grid_size && sample(first_unstable)) ++first_unstable;
  int last_unstable = grid_size - 1;
  while (last_unstable > first_unstable && sample(last_unstable)) --last_unstable;
  if (first_unstable == grid_size) first_unstable = last_unstable = -1;
  if (first_unstable == 0 || last_unstable == grid_size - 1)
    throw Error(ErrorKind::no_convergence,
                "isotherm " + message_number(T) + " K unstable at the end of its sampling grid");

  double vapour_spinodal = 0.0, liquid_spinodal = 0.0;
  if (first_unstable > 0) {
    vapour_spinodal = spinodal(grid[first_unstable - 1], grid[first_unstable]);
    liquid_spinodal = spinodal(grid[last_unstable + 1], grid[last_unstable]);
    two_branches_ = true;
  } else if (T < critical_temperature) {
    // Close to the critical point the unstable region may fit between two samples: look for
    // it around the least stable sample.
    const int m = std::clamp(
        static_cast<int>(std::min_element(stable.begin(), stable.end()) - stable.begin()), 1,
        grid_size - 2);
    if (const std::optional<double> unstable = unstable_between(grid[m - 1], grid[m + 1])) {
      vapour_spinodal = spinodal(grid[m - 1], *unstable);
      liquid_spinodal = spinodal(grid[m + 1], *unstable);
      two_branches_ = true;
    }
  }

  add(vapour_, 0.0, 0.0);
  if (!two_branches_) {
    for (int k = 0; k < grid_size; ++k) add(vapour_, grid[k], p[k]);
    return;
  }
  for (int k = 0; grid[k] < vapour_spinodal; ++k) add(vapour_, grid[k], p[k]);
  add(vapour_, vapour_spinodal, pressure_at(vapour_spinodal));
  add(liquid_, liquid_spinodal, pressure_at(liquid_spinodal));
  for (int k = last_unstable + 1; k < grid_size; ++k)
    if (grid[k] > liquid_spinodal) add(liquid_, grid[k], p[k]);
}

double Isotherm::pressure_of(double delta, const Derivatives& r) const {
  return reduced_pressure(delta, r) * critical_density * gas_constant * T_;
}

double Isotherm::pressure_at(double delta) const {
  return pressure_of(delta, residual_.at(delta));
}

double Isotherm::stability_at(double delta) const {
  return stability(delta, residual_.at(delta));
}

// The spinodal between a stable and an unstable reduced density (either order).
double Isotherm::spinodal(double stable, double unstable) const {
  const double f_unstable = stability_at(unstable);
  if (f_unstable == 0.0) return unstable;
  const double f_stable = stability_at(stable);
  if (stable < unstable)
    return illinois_in_bracket([this](double x) { return stability_at(x); }, stable, f_stable,
                               unstable, f_unstable, relative_tolerance, "the vapour spinodal");
  return illinois_in_bracket([this](double x) { return stability_at(x); }, unstable, f_unstable,
                             stable, f_stable, relative_tolerance, "the liquid spinodal");
}

// A reduced density between a and b where the isotherm is unstable, found by a golden-section
// search for the least stable density; none if the isotherm is stable there.
std::optional<double> Isotherm::unstable_between(double a, double b) const {
  const double ratio = 0.5 * (std::sqrt(5.0) - 1.0);
  double x1 = b - ratio * (b - a), x2 = a + ratio * (b - a);
  double f1 = stability_at(x1), f2 = stability_at(x2);
  for (int iteration = 0; iteration < max_iterations && b - a > critical_search_width;
       ++iteration) {
    if (f1 <= 0.0) return x1;
    if (f2 <= 0.0) return x2;
    if (f1 < f2) {
      b = x2;
      x2 = x1;
      f2 = f1;
      x1 = b - ratio * (b - a);
      f1 = stability_at(x1);
    } else {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = a + ratio * (b - a);
      f2 = stability_at(x2);
    }
  }
  return std::nullopt;
}

// Appends a sample to a branch; the pressure must rise along it, or a part of the isotherm
// where it falls has slipped between two samples and no root on it could be trusted.
void Isotherm::add(Branch& branch, double delta, double p) const {
  if (branch.count > 0 && !(p > branch.samples[branch.count - 1].p))
    throw Error(ErrorKind::no_convergence,
                "isotherm " + message_number(T_) + " K: pressure does not rise along a branch");
  branch.samples[branch.count++] = {delta, p};
}

double Isotherm::density(double p, DensityRoot root) const {
  const bool liquid = root == DensityRoot::liquid && two_branches_;
  const Branch& branch = liquid ? liquid_ : vapour_;
  const Sample& bottom = branch.samples[0];
  const Sample& top = branch.samples[branch.count - 1];
  if (!(p > 0.0 && p >= bottom.p && p <= top.p)) {
    const char* name = !two_branches_ ? "fluid" : liquid ? "liquid" : "vapour";
    throw Error(ErrorKind::no_root,
                std::string("no ") + name + " root at p = " + message_number(p) +
                    " kPa, T = " + message_number(T_) + " K: its branch spans " +
                    message_number(bottom.p) + " to " + message_number(top.p) + " kPa");
  }
  const auto upper =
      std::lower_bound(branch.samples.begin(), branch.samples.begin() + branch.count, p,
                       [](const Sample& sample, double value) { return sample.p < value; });
  if (upper->p == p) return upper->delta;
  const auto lower = upper - 1;

  // Newton steps approach the root monotonically from the low-density side of the concave
  // vapour branch and from the high-density side of the convex liquid branch.
  const double scale = critical_density * gas_constant * T_;
  const double target = p / scale;
  const double start = liquid ? upper->delta : std::clamp(target, lower->delta, upper->delta);
  return newton_in_bracket(
      [this, target](double delta) {
        const Derivatives r = residual_.at(delta);
        return std::pair{reduced_pressure(delta, r) - target, stability(delta, r)};
      },
      lower->delta, upper->delta, start, relative_tolerance, "the density");
}

Isotherm::Gibbs Isotherm::gibbs(double delta) const {
  const Derivatives r = residual_.at(delta);
  return {binary64::log(delta) + r.phi + delta * r.d, compressibility(delta, r)};
}

State Isotherm::state(double delta) const {
  return properties(residual_, T_, delta);
}

}  // namespace formulation2017
