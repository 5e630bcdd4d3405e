// The two-phase mixture of a saturation state, shared by the states given by pairs.
#pragma once

#include <limits>

#include "iapws/formulation.h"

namespace formulation2017 {

// The mixture of vapour mass fraction x of two coexisting phases: mass-weighted v, u, h, s;
// cv, cp and w only at x = 0 and x = 1, where the mixture is the one saturated phase.
inline StableState mixture(const Saturation& saturation, double x) {
  constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
  const State& f = saturation.liquid;
  const State& g = saturation.vapour;
  auto mean = [x](double liquid, double vapour) { return liquid + x * (vapour - liquid); };
  State s = x == 0.0 ? f : x == 1.0 ? g : State{};
  if (x != 0.0 && x != 1.0)
    s.cv = s.cp = s.w = s.dp_dT = s.dp_drho = s.du_drho = s.dh_drho = not_a_number;
  s.T = saturation.T;
  s.p = saturation.p;
  s.rho = 1.0 / mean(f.v(), g.v());
  s.u = mean(f.u, g.u);
  s.h = mean(f.h, g.h);
  s.s = mean(f.s, g.s);
  return {s, Phase::two_phase, x};
}

}  // namespace formulation2017
