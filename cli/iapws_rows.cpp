// The IAPWS-2017 tables in double precision at the decimal states of the rows, h, u and s in the
// formulation's own reference state (u = 0, s = 0 for the saturated liquid at the triple point).
#include "cli/iapws_rows.h"

#include <limits>

#include "app/range.h"
#include "cli/row_source.h"
#include "console/fpmath.h"
#include "iapws/formulation.h"
#include "iapws/ice.h"
#include "iapws/range.h"
#include "iapws/surface_tension.h"
#include "iapws/transport.h"

namespace cli {
namespace {

static_assert(app::NDEC == 2, "the loop integers are hundredths");

// 0 deg C in K, and in hundredths of a degree.
constexpr double kCelsiusZero = 273.15;
constexpr std::int64_t kCelsiusZeroHundredths = 27315;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The column of the extrapolation words: after the 23 numbers of a saturation row, the 13 of a
// single-phase row.
constexpr std::size_t kSaturationExtrapolated = 23;
constexpr std::size_t kSinglePhaseExtrapolated = 13;

// The words of the extrapolation column: which of the viscosity (mu) and the thermal
// conductivity (k) lie outside their range of validity.
std::string_view extrapolated_words(bool mu, bool k) {
  return mu && k ? "mu k" : mu ? "mu" : k ? "k" : "";
}

// The row of a saturation table: the key, the saturation pressure or temperature (second), then
// the saturated liquid (f) and vapour (g), their transport properties, the surface tension, and
// the extrapolation words of both phases.
Row saturation_row(double key, double second, const formulation2017::Saturation& s,
                   const TableConstants& constants) {
  const ReferenceShift& shift = constants.shift;
  const formulation2017::State& f = s.liquid;
  const formulation2017::State& g = s.vapour;
  const formulation2017::Transport tf = formulation2017::transport(f, constants.viscosity);
  const formulation2017::Transport tg = formulation2017::transport(g, constants.viscosity);
  Row row = {{key,
              second,
              f.v(),
              g.v(),
              f.h + shift.du,
              g.h + shift.du,
              f.u + shift.du,
              g.u + shift.du,
              f.cp,
              g.cp,
              f.w,
              g.w,
              f.s + shift.ds,
              g.s + shift.ds,
              f.cv,
              g.cv,
              tf.mu,
              tg.mu,
              tf.k,
              tg.k,
              tf.Pr,
              tg.Pr,
              formulation2017::surface_tension(s.T)}};
  row.words[kSaturationExtrapolated] = extrapolated_words(tf.mu_extrapolated || tg.mu_extrapolated,
                                                          tf.k_extrapolated || tg.k_extrapolated);
  return row;
}

// The single-phase state at p (kPa) and T (K): from the triple-point temperature up on the side
// of the phase boundary (K) that T lies on, refused as solid above the melting curve of ice VI;
// below it the stable fluid, liquid between the melting curves and vapour below the sublimation
// pressure, refused as solid elsewhere.
formulation2017::State single_phase_state(double p, double T, double phase_boundary) {
  if (T < formulation2017::triple_point_temperature)
    return formulation2017::stable_state_pt(p, T).state;
  formulation2017::require_below_ice_vi(p, T);
  return formulation2017::state_pt(p, T,
                                   T < phase_boundary ? formulation2017::DensityRoot::liquid
                                                      : formulation2017::DensityRoot::vapour);
}

TableConstants iapws_constants(const TableRequest& request) {
  TableConstants constants;
  constants.shift.T = formulation2017::triple_point_temperature;
  constants.viscosity = request.viscosity;
  if (request.kind == TableKind::single_phase) {
    // A pressure outside 0 to 1200 MPa would refuse every row: the table stops at its heading.
    formulation2017::require_pressure(request.decimal_pressure);
    set_iapws_saturation(request.decimal_pressure, constants);
  }
  return constants;
}

Row iapws_table_row(const TableRequest& request, const TableConstants& constants, std::int32_t I) {
  const double key = decimal_of_step(I);
  const bool by_pressure = request.kind == TableKind::saturation_p;
  const Row row = iapws_row(request.kind, key, by_pressure ? 0.0 : kelvin_of_step(I),
                            by_pressure ? key : request.decimal_pressure, constants);
  // The formulation reports its own failures; flags left by its trial evaluations mean nothing.
  console::clear_fp_conditions();
  return row;
}

}  // namespace

double decimal_of_step(std::int32_t I) {
  return I / 100.0;
}

double kelvin_of_step(std::int32_t I) {
  return static_cast<double>(I + kCelsiusZeroHundredths) / 100.0;
}

Row iapws_row(TableKind kind, double key, double T, double p, const TableConstants& constants) {
  const ReferenceShift& shift = constants.shift;
  switch (kind) {
    case TableKind::saturation_t: {
      const formulation2017::Saturation s = formulation2017::saturation_at_t(T);
      return saturation_row(key, s.p, s, constants);
    }
    case TableKind::saturation_p: {
      const formulation2017::Saturation s = formulation2017::saturation_at_p(p);
      return saturation_row(key, s.T - kCelsiusZero, s, constants);
    }
    case TableKind::single_phase: {
      const formulation2017::State x = single_phase_state(p, T, constants.iapws_phase_boundary);
      const formulation2017::Transport t = formulation2017::transport(x, constants.viscosity);
      Row row = {{key, x.v(), x.h + shift.du, x.u + shift.du, x.s + shift.ds, x.cp, x.w, x.cv, t.mu,
                  t.k, t.nu, t.a, t.Pr}};
      row.words[kSinglePhaseExtrapolated] = extrapolated_words(t.mu_extrapolated, t.k_extrapolated);
      return row;
    }
  }
  return {};
}

void set_iapws_saturation(double p, TableConstants& constants) {
  try {
    const double Tsat = formulation2017::saturation_at_p(p).T;
    constants.iapws_saturation_celsius = Tsat - kCelsiusZero;
    constants.iapws_phase_boundary = Tsat;
  } catch (const formulation2017::Error&) {
    constants.iapws_saturation_celsius.reset();
    constants.iapws_phase_boundary =
        p < formulation2017::triple_point_pressure ? -kInfinity : kInfinity;
  }
  console::clear_fp_conditions();
}

const RowSource kIapwsRows = {Formulation::iapws2017, iapws_constants, iapws_table_row};

}  // namespace cli
