#include "iapws_columns.h"

#include <limits>

#include "iapws/iapws2017.h"

namespace {

using iapws2017::State;

NamedValues saturation_columns(const iapws2017::Saturation& s, Shift shift, const std::string& x) {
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
    return iapws2017::saturation_at_p(p).T;
  } catch (const iapws2017::Error&) {
    return p < iapws2017::triple_point_pressure ? -std::numeric_limits<double>::infinity()
                                                : std::numeric_limits<double>::infinity();
  }
}

}  // namespace

NamedValues iapws_columns(Kind kind, double T, double p, Shift shift, const std::string& x) {
  switch (kind) {
    case Kind::saturation_t: {
      const iapws2017::Saturation s = iapws2017::saturation_at_t(T);
      NamedValues values = {{"Psat" + x, s.p}};
      for (auto& v : saturation_columns(s, shift, x)) values.push_back(v);
      return values;
    }
    case Kind::saturation_p: {
      const iapws2017::Saturation s = iapws2017::saturation_at_p(p);
      NamedValues values = {{"Tsat" + x, s.T - 273.15}};
      for (auto& v : saturation_columns(s, shift, x)) values.push_back(v);
      return values;
    }
    case Kind::single_phase:
      break;
  }
  // Below the triple point the stable fluid (solid states refused), liquid down to the melting
  // curves.
  const iapws2017::Phase phase =
      T < saturation_temperature(p) ? iapws2017::Phase::liquid : iapws2017::Phase::vapour;
  const State s = T < iapws2017::triple_point_temperature ? iapws2017::stable_state_pt(p, T).state
                                                          : iapws2017::state_pt(p, T, phase);
  return {{"V" + x, s.v()},          {"H" + x, s.h + shift.du}, {"U" + x, s.u + shift.du},
          {"S" + x, s.s + shift.ds}, {"Cp" + x, s.cp},          {"W" + x, s.w},
          {"Cv" + x, s.cv}};
}
