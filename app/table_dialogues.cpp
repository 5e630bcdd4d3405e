#include "app/table_dialogues.h"

#include <cstdint>

#include "app/dialogue_state.h"
#include "app/range.h"
#include "app/table_descriptions.h"
#include "console/console.h"
#include "props/props.h"

namespace app {
namespace {

using console::WRITEF;

// One row of either saturation table: the key column and the other of T and P, then the
// saturated states. The descriptors stay in place when the two tables swap their first columns.
void write_saturation_row(float key, float other, const props::SaturationRow& r) {
  WRITEF(kSaturationRow, {key, other, r.VF, r.VG, r.HF, r.HG, r.UF, r.UG});
}

// The saturation temperature of the heading in deg C, computed while the heading is written:
// the one place where a write calls back up into the property library. The title records have
// been sent by then and the pressure line is pending; a TSD2O that fails writes its diagnostic,
// which discards that pending line, and ends the run.
float saturation_celsius(const void* pressure) {
  return props::celsius(props::TSD2O(*static_cast<const float*>(pressure)));
}

}  // namespace

void saturation_table_by_temperature() {
  std::int32_t IBEG, IEND, ISTEP;
  GETRNG(kSaturationByTemperature.range_name, IBEG, IEND, ISTEP, NDEC);
  WRITEF(kSaturationByTemperature.heading_format);
  for_each_step(IBEG, IEND, ISTEP, [](std::int32_t I) {
    const props::SaturationRow r =
        props::saturation_row_at_temperature(props::temperature_of_step(I, NDEC));
    write_saturation_row(props::celsius(r.T), r.P, r);
  });
}

void saturation_table_by_pressure() {
  std::int32_t IBEG, IEND, ISTEP;
  GETRNG(kSaturationByPressure.range_name, IBEG, IEND, ISTEP, NDEC);
  WRITEF(kSaturationByPressure.heading_format);
  for_each_step(IBEG, IEND, ISTEP, [](std::int32_t I) {
    const props::SaturationRow r =
        props::saturation_row_at_pressure(props::pressure_of_step(I, NDEC));
    write_saturation_row(r.P, props::celsius(r.T), r);
  });
}

void single_phase_table() {
  float& PFIX = dialogue_state.PFIX;
  WRITEF(kPressurePrompt);
  console::READL(PFIX);
  std::int32_t IBEG, IEND, ISTEP;
  GETRNG(kSinglePhase.range_name, IBEG, IEND, ISTEP, NDEC);
  WRITEF(kSinglePhase.heading_format, {PFIX, console::Item::deferred(saturation_celsius, &PFIX)});
  for_each_step(IBEG, IEND, ISTEP, [&PFIX](std::int32_t I) {
    const float T = props::temperature_of_step(I, NDEC);
    const props::SinglePhaseRow r = props::single_phase_row(PFIX, T);
    WRITEF(kSinglePhase.row_format, {props::celsius(r.T), r.V, r.H, r.U, r.S});
  });
}

}  // namespace app
