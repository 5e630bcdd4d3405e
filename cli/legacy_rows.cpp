// The rows of the interactive tables: the same loop-integer conversion, property calls and
// items, so every value is the 32-bit number the interactive program formats.
#include "app/range.h"
#include "cli/legacy_failures.h"
#include "cli/row_source.h"
#include "props/props.h"

namespace cli {
namespace {

float legacy_saturation_celsius(float P) {
  return props::celsius(props::TSD2O(P));
}

Row legacy_row(TableKind kind, float P, std::int32_t I) {
  switch (kind) {
    case TableKind::saturation_t: {
      const props::SaturationRow r =
          props::saturation_row_at_temperature(props::temperature_of_step(I, app::NDEC));
      return {props::celsius(r.T), r.P, r.VF, r.VG, r.HF, r.HG, r.UF, r.UG};
    }
    case TableKind::saturation_p: {
      const props::SaturationRow r =
          props::saturation_row_at_pressure(props::pressure_of_step(I, app::NDEC));
      return {r.P, props::celsius(r.T), r.VF, r.VG, r.HF, r.HG, r.UF, r.UG};
    }
    case TableKind::single_phase: {
      const props::SinglePhaseRow r =
          props::single_phase_row(P, props::temperature_of_step(I, app::NDEC));
      return {props::celsius(r.T), r.V, r.H, r.U, r.S};
    }
  }
  return {};
}

}  // namespace

const RowSource kLegacyRows = {legacy_saturation_celsius, legacy_row, legacy_failure_cause};

}  // namespace cli
