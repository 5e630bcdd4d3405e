// The columns of the IAPWS-2017 tables: the legacy tables' columns in their order and fields,
// a wider pressure key, then the isobaric heat capacity and the speed of sound, and (saturation
// tables) the entropies and (all) the isochoric heat capacity, then the transport properties:
// viscosity (IAPWS R17-20), thermal conductivity (IAPWS R18-21) and Prandtl number of each
// saturated phase and the surface tension (IAPWS R5-85(1994)), or of the single phase the
// viscosity, the thermal conductivity, the kinematic viscosity, the thermal diffusivity and the
// Prandtl number; last, in CSV and JSON, which of them are extrapolations. Every value is a
// 64-bit number.
#include "cli/columns.h"

namespace cli {
namespace {

constexpr Precision k64 = Precision::float64;

// The columns of the saturated states after the key and the saturation pressure or
// temperature, the same in both saturation tables.
constexpr std::array<Column, 14> kSaturatedStates = {{
    {"Vf", "m3/kg", 3, 9, 7, k64},
    {"Vg", "m3/kg", 0, 12, 6, k64},
    {"Hf", "kJ/kg", 3, 7, 2, k64},
    {"Hg", "kJ/kg", 3, 6, 1, k64},
    {"Uf", "kJ/kg", 3, 7, 2, k64},
    {"Ug", "kJ/kg", 3, 6, 1, k64},
    {"Cpf", "kJ/(kg K)", 3, 9, 4, k64},
    {"Cpg", "kJ/(kg K)", 3, 9, 4, k64},
    {"Wf", "m/s", 3, 6, 1, k64},
    {"Wg", "m/s", 3, 6, 1, k64},
    {"Sf", "kJ/(kg K)", 3, 9, 4, k64},
    {"Sg", "kJ/(kg K)", 3, 9, 4, k64},
    {"Cvf", "kJ/(kg K)", 3, 9, 4, k64},
    {"Cvg", "kJ/(kg K)", 3, 9, 4, k64},
}};

// Which transport properties of the row are extrapolations: CSV and JSON only.
constexpr Column kExtrapolated = {"extrapolated",          "", 0, 0, 0, k64, TextEdit::fixed,
                                  ColumnRole::extrapolated};

// The transport properties of both saturated phases and the surface tension.
constexpr std::array<Column, 8> kSaturatedTransport = {{
    {"Muf", "µPa s", 3, 8, 2, k64},
    {"Mug", "µPa s", 3, 8, 3, k64},
    {"Kf", "mW/(m K)", 3, 8, 2, k64},
    {"Kg", "mW/(m K)", 3, 8, 3, k64},
    {"Prf", "1", 3, 8, 4, k64},
    {"Prg", "1", 3, 8, 4, k64},
    {"Sigma", "mN/m", 3, 7, 3, k64},
    kExtrapolated,
}};

constexpr auto kSaturationByTemperature =
    join(join(std::array<Column, 2>{{{"T", "°C", 1, 7, 2, k64}, {"Psat", "kPa", 1, 9, 3, k64}}},
              kSaturatedStates),
         kSaturatedTransport);

constexpr auto kSaturationByPressure =
    join(join(std::array<Column, 2>{{{"P", "kPa", 1, 9, 2, k64}, {"Tsat", "°C", 1, 9, 3, k64}}},
              kSaturatedStates),
         kSaturatedTransport);

constexpr Column kSinglePhase[] = {
    {"T", "°C", 0, 7, 2, k64},         {"V", "m3/kg", 0, 12, 7, k64},
    {"H", "kJ/kg", 0, 12, 1, k64},     {"U", "kJ/kg", 0, 12, 1, k64},
    {"S", "kJ/(kg K)", 0, 12, 4, k64}, {"Cp", "kJ/(kg K)", 0, 12, 4, k64},
    {"W", "m/s", 0, 12, 1, k64},       {"Cv", "kJ/(kg K)", 0, 12, 4, k64},
    {"Mu", "µPa s", 0, 12, 3, k64},    {"K", "mW/(m K)", 0, 12, 3, k64},
    {"Nu", "mm2/s", 0, 12, 5, k64},    {"A", "mm2/s", 0, 12, 5, k64},
    {"Pr", "1", 0, 12, 4, k64},        kExtrapolated,
};

}  // namespace

const Layout& iapws_layout(TableKind kind) {
  static const FormulationLayouts layouts(kSaturationByTemperature, kSaturationByPressure,
                                          kSinglePhase, ", IAPWS-2017");
  return layouts.of(kind);
}

}  // namespace cli
