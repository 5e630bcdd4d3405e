#include "iapws_columns.h"

#include <limits>

#include "iapws/formulation.h"

namespace {

using formulation2017::State;

NamedValues saturation_columns(const formulation2017::Saturation& s, Shift shift,
                               const std::string& x) {
  const State& f = s.liquid;
  const State& g = s.vapour;
  return {{"Vf" + x, f.v()},
          {"Vg" + x, g.v()},
          {"Hf" + x, f.h + shift.du},
          {"Hg" + x, g.h + shift.du},
          {"Uf" + x, f.u + shift.du},
          {"Ug" + x, g.u + shift.du},
          {"Cpf" + x, f.cp},
          {"Cpg" + x, g.cp},
          {"Wf" + x, f.w},
          {"Wg" + x, g.w},
          {"Sf" + x, f.s + shift.ds},
          {"Sg" + x, g.s + shift.ds},
          {"Cvf" + x, f.cv},
          {"Cvg" + x, g.cv}};
}

// The saturation temperature of p, or, without one, +infinity (every temperature on the
// liquid side) at and above the triple-point pressure.
double saturation_temperature(double p) {
  try {
    return formulation2017::saturation_at_p(p).T;
  } catch (const formulation2017::Error&) {
    return p < formulation2017::triple_point_pressure ? -std::numeric_limits<double>::infinity()
                                                      : std::numeric_limits<double>::infinity();
  }
}

}  // namespace

NamedValues iapws_columns(Kind kind, double T, double p, Shift shift, const std::string& x) {
  switch (kind) {
    case Kind::saturation_t: {
      const formulation2017::Saturation s = formulation2017::saturation_at_t(T);
      NamedValues values = {{"Psat" + x, s.p}};
      for (auto& v : saturation_columns(s, shift, x)) values.push_back(v);
      return values;
    }
    case Kind::saturation_p: {
      const formulation2017::Saturation s = formulation2017::saturation_at_p(p);
      NamedValues values = {{"Tsat" + x, s.T - 273.15}};
      for (auto& v : saturation_columns(s, shift, x)) values.push_back(v);
      return values;
    }
    case Kind::single_phase:
      break;
  }
  // Below the triple point the stable fluid (solid states refused), liquid down to the melting
  // curves.
  const formulation2017::DensityRoot phase = T < saturation_temperature(p)
                                                 ? formulation2017::DensityRoot::liquid
                                                 : formulation2017::DensityRoot::vapour;
  const State s = T < formulation2017::triple_point_temperature
                      ? formulation2017::stable_state_pt(p, T).state
                      : formulation2017::state_pt(p, T, phase);
  return {{"V" + x, s.v()},          {"H" + x, s.h + shift.du}, {"U" + x, s.u + shift.du},
          {"S" + x, s.s + shift.ds}, {"Cp" + x, s.cp},          {"W" + x, s.w},
          {"Cv" + x, s.cv}};
}
