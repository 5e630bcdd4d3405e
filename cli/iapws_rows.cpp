// The IAPWS-2017 tables in double precision at the decimal states of the rows, h, u and s in the
// formulation's own reference state (u = 0, s = 0 for the saturated liquid at the triple point).
#include "cli/iapws_rows.h"

#include <cmath>

#include "cli/row_source.h"
#include "d2o/tables.h"

namespace cli {
namespace {

namespace iapws2017 = d2o::iapws2017;

// 0 deg C in K, and in hundredths of a degree.
constexpr double kCelsiusZero = 273.15;
constexpr std::int64_t kCelsiusZeroHundredths = 27315;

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
Row saturation_row(double key, double second, const iapws2017::Saturation& s,
                   const TableConstants& constants) {
  const ReferenceShift& shift = constants.shift;
  const iapws2017::State& f = s.liquid;
  const iapws2017::State& g = s.vapour;
  Row row = {
      {key,  second, f.v, g.v, f.h + shift.du, g.h + shift.du, f.u + shift.du, g.u + shift.du,
       f.cp, g.cp,   f.w, g.w, f.s + shift.ds, g.s + shift.ds, f.cv,           g.cv,
       f.mu, g.mu,   f.k, g.k, f.Pr,           g.Pr,           s.sigma}};
  row.words[kSaturationExtrapolated] = extrapolated_words(f.mu_extrapolated || g.mu_extrapolated,
                                                          f.k_extrapolated || g.k_extrapolated);
  return row;
}

TableConstants iapws_constants(const TableRequest& request) {
  TableConstants constants;
  constants.shift.T = iapws2017::reference_temperature();
  constants.viscosity = request.viscosity;
  // A pressure outside the formulation's range would refuse every row: the table stops at its
  // heading.
  if (request.kind == TableKind::single_phase)
    set_iapws_saturation(request.decimal_pressure, constants);
  return constants;
}

Row iapws_table_row(const TableRequest& request, const TableConstants& constants, std::int32_t I) {
  const double key = decimal_of_step(I);
  const bool by_pressure = request.kind == TableKind::saturation_p;
  return iapws_row(request.kind, key, by_pressure ? 0.0 : kelvin_of_step(I),
                   by_pressure ? key : request.decimal_pressure, constants);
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
      const iapws2017::Saturation s = iapws2017::saturation_by_temperature(T, constants.viscosity);
      return saturation_row(key, s.p, s, constants);
    }
    case TableKind::saturation_p: {
      const iapws2017::Saturation s = iapws2017::saturation_by_pressure(p, constants.viscosity);
      return saturation_row(key, s.T - kCelsiusZero, s, constants);
    }
    case TableKind::single_phase: {
      const iapws2017::State x =
          iapws2017::table_state(p, T, constants.iapws_phase_boundary, constants.viscosity);
      Row row = {{key, x.v, x.h + shift.du, x.u + shift.du, x.s + shift.ds, x.cp, x.w, x.cv, x.mu,
                  x.k, x.nu, x.a, x.Pr}};
      row.words[kSinglePhaseExtrapolated] = extrapolated_words(x.mu_extrapolated, x.k_extrapolated);
      return row;
    }
  }
  return {};
}

void set_iapws_saturation(double p, TableConstants& constants) {
  const iapws2017::Isobar isobar = iapws2017::table_isobar(p);
  if (std::isnan(isobar.saturation_temperature))
    constants.iapws_saturation_celsius.reset();
  else
    constants.iapws_saturation_celsius = isobar.saturation_temperature - kCelsiusZero;
  constants.iapws_phase_boundary = isobar.phase_boundary;
}

const RowSource kIapwsRows = {Formulation::iapws2017, iapws_constants, iapws_table_row};

}  // namespace cli
