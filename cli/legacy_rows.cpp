// The rows of the interactive tables: the same loop-integer conversion, property calls and
// items, so every value is the 32-bit number the interactive program formats; the key is the
// stepped decimal, and the temperature tables end with the 32-bit temperature computed from it.
// A floating-point condition raised by a row stops the table before the row is written, as the
// console's check before each write does.
#include "cli/iapws_rows.h"
#include "cli/row_source.h"
#include "d2o/tables.h"

namespace cli {
namespace {

namespace tables = d2o::tables;

TableConstants legacy_constants(const TableRequest& request) {
  TableConstants constants;
  if (request.kind == TableKind::single_phase)
    constants.saturation_celsius = tables::celsius(d2o::saturation_temperature(request.pressure));
  return constants;
}

Row legacy_row(const TableRequest& request, const TableConstants&, std::int32_t I) {
  const double key = decimal_of_step(I);
  switch (request.kind) {
    case TableKind::saturation_t: {
      const d2o::SaturationRow r = tables::saturation_t_row(I);
      return {{key, r.pressure, r.liquid_volume, r.vapour_volume, r.liquid_enthalpy,
               r.vapour_enthalpy, r.liquid_internal_energy, r.vapour_internal_energy,
               tables::celsius(r.temperature)}};
    }
    case TableKind::saturation_p: {
      const d2o::SaturationRow r = tables::saturation_p_row(I);
      return {{key, tables::celsius(r.temperature), r.liquid_volume, r.vapour_volume,
               r.liquid_enthalpy, r.vapour_enthalpy, r.liquid_internal_energy,
               r.vapour_internal_energy}};
    }
    case TableKind::single_phase: {
      const d2o::SinglePhaseRow r = tables::single_phase_row(request.pressure, I);
      return {{key, r.volume, r.enthalpy, r.internal_energy, r.entropy,
               tables::celsius(r.temperature)}};
    }
  }
  return {};
}

}  // namespace

const RowSource kLegacyRows = {Formulation::legacy, legacy_constants, legacy_row};

}  // namespace cli
