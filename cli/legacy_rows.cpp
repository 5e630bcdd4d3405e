// The rows of the interactive tables: the same loop-integer conversion, property calls and
// items, so every value is the 32-bit number the interactive program formats; the key is the
// stepped decimal, and the temperature tables end with the 32-bit temperature computed from it.
#include "app/range.h"
#include "cli/iapws_rows.h"
#include "cli/row_source.h"
#include "console/fpmath.h"
#include "props/props.h"

namespace cli {
namespace {

TableConstants legacy_constants(const TableRequest& request) {
  TableConstants constants;
  if (request.kind == TableKind::single_phase)
    constants.saturation_celsius = props::celsius(props::TSD2O(request.pressure));
  return constants;
}

// A floating-point condition raised by the row stops the table before the row is written, as
// the console's check before each write does.
Row legacy_row(const TableRequest& request, const TableConstants&, std::int32_t I) {
  const double key = decimal_of_step(I);
  Row row;
  switch (request.kind) {
    case TableKind::saturation_t: {
      const props::SaturationRow r =
          props::saturation_row_at_temperature(props::temperature_of_step(I, app::NDEC));
      row = {{key, r.P, r.VF, r.VG, r.HF, r.HG, r.UF, r.UG, props::celsius(r.T)}};
      break;
    }
    case TableKind::saturation_p: {
      const props::SaturationRow r =
          props::saturation_row_at_pressure(props::pressure_of_step(I, app::NDEC));
      row = {{key, props::celsius(r.T), r.VF, r.VG, r.HF, r.HG, r.UF, r.UG}};
      break;
    }
    case TableKind::single_phase: {
      const props::SinglePhaseRow r =
          props::single_phase_row(request.pressure, props::temperature_of_step(I, app::NDEC));
      row = {{key, r.V, r.H, r.U, r.S, props::celsius(r.T)}};
      break;
    }
  }
  console::check_fp_conditions();
  return row;
}

}  // namespace

const RowSource kLegacyRows = {Formulation::legacy, legacy_constants, legacy_row};

}  // namespace cli
