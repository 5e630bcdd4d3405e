// The columns of the three legacy tables, in the order and with the fields of the interactive
// tables, and the choice of a table's layout by its formulation.
// Each row of the text table is a record whose first character is carriage control and is
// dropped: for the saturation tables a leading blank, for the single-phase table the first
// character of its temperature field (a blank for every temperature the library accepts).
// The key is the stepped decimal (I / 100 to the nearest double, whose shortest decimal is the
// value stepped to); its F7.2 field is the interactive one, since the 32-bit key the library
// computes with lies far closer to it than half a hundredth. The temperature tables also give
// that 32-bit key, in CSV and JSON.
#include "cli/table.h"

namespace cli {
namespace {

constexpr Precision k64 = Precision::float64;
constexpr Column kUsedTemperature = {
    "T_float", "°C", 0, 0, 0, Precision::float32, TextEdit::fixed, ColumnRole::used_key};

constexpr Column kSaturationByTemperature[] = {
    {"T", "°C", 1, 7, 2, k64}, {"Psat", "kPa", 1, 9, 3}, {"Vf", "m3/kg", 3, 9, 7},
    {"Vg", "m3/kg", 0, 12, 6}, {"Hf", "kJ/kg", 3, 7, 2}, {"Hg", "kJ/kg", 3, 6, 1},
    {"Uf", "kJ/kg", 3, 7, 2},  {"Ug", "kJ/kg", 3, 6, 1}, kUsedTemperature,
};

constexpr Column kSaturationByPressure[] = {
    {"P", "kPa", 1, 7, 2, k64}, {"Tsat", "°C", 1, 9, 3},  {"Vf", "m3/kg", 3, 9, 7},
    {"Vg", "m3/kg", 0, 12, 6},  {"Hf", "kJ/kg", 3, 7, 2}, {"Hg", "kJ/kg", 3, 6, 1},
    {"Uf", "kJ/kg", 3, 7, 2},   {"Ug", "kJ/kg", 3, 6, 1},
};

constexpr Column kSinglePhase[] = {
    {"T", "°C", 0, 7, 2, k64}, {"V", "m3/kg", 0, 12, 7},     {"H", "kJ/kg", 0, 12, 1},
    {"U", "kJ/kg", 0, 12, 1},  {"S", "kJ/(kg K)", 0, 12, 4}, kUsedTemperature,
};

const Layout kLayouts[] = {
    {"saturation-t", "°C", kSaturationByTemperature,
     "                   SATURATION TABLE FOR D2O BASED ON TEMPERATURE",
     " DEG.C   Psat(KPa)      Vf (m3/Kg)  Vg        Hf (KJ/Kg) Hg      Uf (KJ/Kg) Ug"},
    {"saturation-p", "kPa", kSaturationByPressure,
     "                   SATURATION TABLE FOR D2O BASED ON PRESSURE",
     " P(KPa)   Tsat (C)      Vf (m3/Kg)  Vg        Hf (KJ/Kg) Hg      Uf (KJ/Kg) Ug"},
    {"single-phase", "°C", kSinglePhase, "     LIQUID AND VAPOUR TABLE OF PROPERTIES FOR D2O",
     " DEG.C   V, m3/Kg      H, KJ/Kg    U, KJ/Kg   S, KJ/(KgK)"},
};

}  // namespace

const Layout& legacy_layout(TableKind kind) {
  return kLayouts[static_cast<int>(kind)];
}

const Layout& layout_of(TableKind kind, Formulation formulation) {
  switch (formulation) {
    case Formulation::iapws2017:
      return iapws_layout(kind);
    case Formulation::compare:
      return compare_layout(kind);
    case Formulation::legacy:
      break;
  }
  return legacy_layout(kind);
}

}  // namespace cli
