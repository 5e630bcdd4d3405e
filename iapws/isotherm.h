// The IAPWS-2017 formulation along one isotherm: properties at any density, the vapour and
// liquid branches, and bracketed density roots on them.
#pragma once

#include <array>
#include <optional>

#include "iapws/formulation.h"
#include "iapws/reduced_helmholtz.h"

namespace formulation2017 {

// Built for one temperature T (K, in range; the caller checks). On construction it samples the
// isotherm on a fixed grid of reduced densities, locates the spinodals (where dp/drho = 0) and
// keeps the samples of each branch, the part of the isotherm on which the pressure rises with
// density. Below the critical temperature the vapour branch runs from zero density to the
// vapour spinodal and the liquid branch from the liquid spinodal to the top of the grid
// (delta = 4, above 1200 MPa everywhere in range); the equation's spurious loops between the
// spinodals are never searched. At and above the critical temperature both phases share the one
// branch. Holds no heap memory; copies are cheap enough to keep on the stack.
class Isotherm {
 public:
  explicit Isotherm(double T);

  double temperature() const { return T_; }

  // True below the critical temperature of the equation, where the two branches are distinct.
  bool has_two_branches() const { return two_branches_; }

  // Reduced density of the root of p(delta) = p (kPa) on the phase's branch; Error no_root if
  // the branch does not reach p.
  double density(double p, DensityRoot root) const;

  // The reduced Gibbs energy g/(R T) less its part that depends on T alone, and the
  // compressibility factor Z = p/(rho R T), at reduced density delta: two phases of one
  // temperature coexist where their pressures and their values of `reduced_gibbs` are equal.
  struct Gibbs {
    double reduced_gibbs, z;
  };
  Gibbs gibbs(double delta) const;

  // All properties at reduced density delta.
  State state(double delta) const;

 private:
  struct Sample {
    double delta, p;  // reduced density; pressure, kPa
  };
  static constexpr int max_samples = 128;
  struct Branch {
    std::array<Sample, max_samples> samples;  // rising in delta and in p
    int count = 0;
  };

  double pressure_of(double delta, const Derivatives& r) const;  // kPa
  double pressure_at(double delta) const;
  double stability_at(double delta) const;
  double spinodal(double stable, double unstable) const;
  std::optional<double> unstable_between(double a, double b) const;
  void add(Branch& branch, double delta, double p) const;

  double T_;
  ResidualIsotherm residual_;
  bool two_branches_ = false;
  Branch vapour_, liquid_;
};

}  // namespace formulation2017
