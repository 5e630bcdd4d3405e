// The columns of the comparison tables: the legacy key, then for every legacy column its legacy
// value (the legacy field), its IAPWS-2017 value (NAME_iapws) and their difference, relative
// for pressures and volumes (NAME_rel = legacy / IAPWS-2017 - 1) and absolute for
// temperatures, enthalpies, internal energies and entropies (NAME_diff = legacy - IAPWS-2017),
// then the IAPWS-2017 heat capacities, speeds of sound and (saturation tables) entropies.
#include "cli/columns.h"

namespace cli {
namespace {

constexpr Precision k64 = Precision::float64;
constexpr TextEdit kE = TextEdit::scientific;

// The columns of the saturated states after the key and the saturation pressure or
// temperature, the same in both saturation tables.
constexpr std::array<Column, 26> kSaturatedStates = {{
    {"Vf", "m3/kg", 3, 9, 7},
    {"Vf_iapws", "m3/kg", 1, 9, 7, k64},
    {"Vf_rel", "1", 1, 9, 2, k64, kE},
    {"Vg", "m3/kg", 1, 12, 6},
    {"Vg_iapws", "m3/kg", 1, 12, 6, k64},
    {"Vg_rel", "1", 1, 9, 2, k64, kE},
    {"Hf", "kJ/kg", 1, 7, 2},
    {"Hf_iapws", "kJ/kg", 1, 8, 2, k64},
    {"Hf_diff", "kJ/kg", 1, 8, 3, k64},
    {"Hg", "kJ/kg", 1, 6, 1},
    {"Hg_iapws", "kJ/kg", 1, 8, 1, k64},
    {"Hg_diff", "kJ/kg", 1, 8, 3, k64},
    {"Uf", "kJ/kg", 1, 7, 2},
    {"Uf_iapws", "kJ/kg", 1, 8, 2, k64},
    {"Uf_diff", "kJ/kg", 1, 8, 3, k64},
    {"Ug", "kJ/kg", 1, 6, 1},
    {"Ug_iapws", "kJ/kg", 1, 8, 1, k64},
    {"Ug_diff", "kJ/kg", 1, 8, 3, k64},
    {"Cpf_iapws", "kJ/(kg K)", 1, 9, 4, k64},
    {"Cpg_iapws", "kJ/(kg K)", 1, 9, 4, k64},
    {"Wf_iapws", "m/s", 1, 8, 1, k64},
    {"Wg_iapws", "m/s", 1, 8, 1, k64},
    {"Sf_iapws", "kJ/(kg K)", 1, 10, 5, k64},
    {"Sg_iapws", "kJ/(kg K)", 1, 10, 5, k64},
    {"Cvf_iapws", "kJ/(kg K)", 1, 9, 4, k64},
    {"Cvg_iapws", "kJ/(kg K)", 1, 9, 4, k64},
}};

constexpr auto kSaturationByTemperature = join(std::array<Column, 4>{{
                                                   {"T", "°C", 1, 7, 2},
                                                   {"Psat", "kPa", 1, 9, 3},
                                                   {"Psat_iapws", "kPa", 1, 10, 3, k64},
                                                   {"Psat_rel", "1", 1, 9, 2, k64, kE},
                                               }},
                                               kSaturatedStates);

constexpr auto kSaturationByPressure = join(std::array<Column, 4>{{
                                                {"P", "kPa", 1, 9, 2},
                                                {"Tsat", "°C", 1, 9, 3},
                                                {"Tsat_iapws", "°C", 1, 10, 3, k64},
                                                {"Tsat_diff", "K", 1, 9, 4, k64},
                                            }},
                                            kSaturatedStates);

constexpr Column kSinglePhase[] = {
    {"T", "°C", 0, 7, 2},
    {"V", "m3/kg", 0, 12, 7},
    {"V_iapws", "m3/kg", 1, 12, 7, k64},
    {"V_rel", "1", 1, 9, 2, k64, kE},
    {"H", "kJ/kg", 0, 12, 1},
    {"H_iapws", "kJ/kg", 1, 10, 2, k64},
    {"H_diff", "kJ/kg", 1, 8, 3, k64},
    {"U", "kJ/kg", 0, 12, 1},
    {"U_iapws", "kJ/kg", 1, 10, 2, k64},
    {"U_diff", "kJ/kg", 1, 8, 3, k64},
    {"S", "kJ/(kg K)", 0, 12, 4},
    {"S_iapws", "kJ/(kg K)", 1, 10, 5, k64},
    {"S_diff", "kJ/(kg K)", 1, 10, 6, k64},
    {"Cp_iapws", "kJ/(kg K)", 1, 10, 4, k64},
    {"W_iapws", "m/s", 1, 8, 1, k64},
    {"Cv_iapws", "kJ/(kg K)", 1, 10, 4, k64},
};

const Layout kLayouts[] = {
    {"saturation-t", "°C", kSaturationByTemperature,
     "                   SATURATION TABLE FOR D2O BASED ON TEMPERATURE, LEGACY BESIDE IAPWS-2017",
     ""},
    {"saturation-p", "kPa", kSaturationByPressure,
     "                   SATURATION TABLE FOR D2O BASED ON PRESSURE, LEGACY BESIDE IAPWS-2017", ""},
    {"single-phase", "°C", kSinglePhase,
     "     LIQUID AND VAPOUR TABLE OF PROPERTIES FOR D2O, LEGACY BESIDE IAPWS-2017", ""},
};

}  // namespace

const Layout& compare_layout(TableKind kind) {
  return kLayouts[static_cast<int>(kind)];
}

}  // namespace cli
