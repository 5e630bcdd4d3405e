#include "app/tables.h"

#include <cstdint>

#include "app/range.h"
#include "console/console.h"
#include "props/props.h"

namespace app {
namespace {

using console::WRITEF;

// One row of either saturation table; the pressure-based table swaps the first two items.
constexpr const char* kSaturationRow = "(1X,F7.2,1X,F9.3,3X,F9.7,F12.6,2(3X,F7.2,3X,F6.1))";

// One row of the single-phase table; its first character is the carriage control.
constexpr const char* kSinglePhaseRow = "(F7.2,F12.7,2F12.1,F12.4)";

// The fixed pressure of the single-phase table, kPa, kept from one table to the next.
float PFIX = 0.0f;

// One row of either saturation table: the key column and the other of T and P, then the
// saturated states. The descriptors stay in place when the two tables swap their first columns.
void write_saturation_row(float key, float other, const props::SaturationRow& r) {
  WRITEF(kSaturationRow, {key, other, r.VF, r.VG, r.HF, r.HG, r.UF, r.UG});
}

// The saturation temperature of the heading in deg C, computed while the heading is written.
float saturation_celsius(const void* pressure) {
  return props::celsius(props::TSD2O(*static_cast<const float*>(pressure)));
}

}  // namespace

void saturation_table_by_temperature() {
  std::int32_t IBEG, IEND, ISTEP;
  GETRNG("Temp. (deg.C)", IBEG, IEND, ISTEP, NDEC);
  WRITEF(
      "(//,20X,'SATURATION TABLE FOR D2O BASED ON TEMPERATURE'/ /,'  DEG.C   Psat(KPa)      Vf "
      "(m3/Kg)  Vg        Hf (KJ/Kg) Hg'  ,'      Uf (KJ/Kg) Ug')");
  for_each_step(IBEG, IEND, ISTEP, [](std::int32_t I) {
    const props::SaturationRow r =
        props::saturation_row_at_temperature(props::temperature_of_step(I, NDEC));
    write_saturation_row(props::celsius(r.T), r.P, r);
  });
}

void saturation_table_by_pressure() {
  std::int32_t IBEG, IEND, ISTEP;
  GETRNG("Pressure(kPa)", IBEG, IEND, ISTEP, NDEC);
  WRITEF(
      "(//,20X,'SATURATION TABLE FOR D2O BASED ON PRESSURE',//  ,'  P(KPa)   Tsat (C)      Vf "
      "(m3/Kg)  Vg        Hf (KJ/Kg) Hg'   ,'      Uf (KJ/Kg) Ug')");
  for_each_step(IBEG, IEND, ISTEP, [](std::int32_t I) {
    const props::SaturationRow r =
        props::saturation_row_at_pressure(props::pressure_of_step(I, NDEC));
    write_saturation_row(r.P, props::celsius(r.T), r);
  });
}

void single_phase_table() {
  WRITEF("(/,' Enter pressure (KPa): ',$)");
  console::READL(PFIX);
  std::int32_t IBEG, IEND, ISTEP;
  GETRNG("Temp. (deg.C)", IBEG, IEND, ISTEP, NDEC);
  WRITEF(
      "(//,6X,'LIQUID AND VAPOUR TABLE OF PROPERTIES FOR D2O',/    /,' PRESSURE =',F9.2,' KPa,    "
      "SAT. TEMP. =',F7.2,' DEG C',/      ,'  DEG.C   V, m3/Kg      H, KJ/Kg    U, KJ/Kg   S, "
      "KJ/(KgK)')",
      {PFIX, console::Item::deferred(saturation_celsius, &PFIX)});
  for_each_step(IBEG, IEND, ISTEP, [](std::int32_t I) {
    const float T = props::temperature_of_step(I, NDEC);
    const props::SinglePhaseRow r = props::single_phase_row(PFIX, T);
    WRITEF(kSinglePhaseRow, {props::celsius(r.T), r.V, r.H, r.U, r.S});
  });
}

void reset_table_state() {
  PFIX = 0.0f;
}

}  // namespace app
