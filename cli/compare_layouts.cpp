// The columns of the comparison tables: the legacy key, then for every legacy column its legacy
// value (the legacy field), its IAPWS-2017 value (NAME_iapws) and their difference, relative
// for pressures and volumes (NAME_rel = legacy / IAPWS-2017 - 1) and absolute for
// temperatures, enthalpies, internal energies and entropies (NAME_diff = legacy - IAPWS-2017),
// then the IAPWS-2017 heat capacities, speeds of sound, (saturation tables) entropies and
// transport properties, with (CSV and JSON) which of these are extrapolations; then,
// in CSV and JSON, the 32-bit temperature the legacy library computed the row at (the
// temperature tables), then the phase of each formulation's state ("liquid", "vapour",
// "saturated") and a note where the row has no differences. The text fields of the differences
// fall back to the scientific edit where the fixed one is too narrow.
#include "cli/columns.h"

namespace cli {
namespace {

constexpr Precision k32 = Precision::float32;
constexpr Precision k64 = Precision::float64;
constexpr TextEdit kE = TextEdit::scientific;
constexpr TextEdit kF = TextEdit::fixed;
constexpr TextEdit kFit = TextEdit::fitted;

constexpr std::array<Column, 1> kUsedTemperature = {
    {{"T_float", "°C", 0, 0, 0, k32, kF, ColumnRole::used_key}}};
// "saturated" is nine characters wide; the note follows the last field.
constexpr std::array<Column, 3> kPhasesAndNote = {{
    {"phase", "", 1, 9, 0, k32, kF, ColumnRole::phase},
    {"phase_iapws", "", 3, 9, 0, k32, kF, ColumnRole::phase},
    {"note", "", 2, 0, 0, k32, kF, ColumnRole::note},
}};

// The columns of the saturated states after the key and the saturation pressure or
// temperature, the same in both saturation tables.
constexpr std::array<Column, 34> kSaturatedStates = {{
    {"Vf", "m3/kg", 3, 9, 7},
    {"Vf_iapws", "m3/kg", 1, 9, 7, k64},
    {"Vf_rel", "1", 1, 9, 2, k64, kE},
    {"Vg", "m3/kg", 1, 12, 6},
    {"Vg_iapws", "m3/kg", 1, 12, 6, k64},
    {"Vg_rel", "1", 1, 9, 2, k64, kE},
    {"Hf", "kJ/kg", 1, 7, 2},
    {"Hf_iapws", "kJ/kg", 1, 8, 2, k64},
    {"Hf_diff", "kJ/kg", 1, 8, 3, k64, kFit},
    {"Hg", "kJ/kg", 1, 6, 1},
    {"Hg_iapws", "kJ/kg", 1, 8, 1, k64},
    {"Hg_diff", "kJ/kg", 1, 8, 3, k64, kFit},
    {"Uf", "kJ/kg", 1, 7, 2},
    {"Uf_iapws", "kJ/kg", 1, 8, 2, k64},
    {"Uf_diff", "kJ/kg", 1, 8, 3, k64, kFit},
    {"Ug", "kJ/kg", 1, 6, 1},
    {"Ug_iapws", "kJ/kg", 1, 8, 1, k64},
    {"Ug_diff", "kJ/kg", 1, 8, 3, k64, kFit},
    {"Cpf_iapws", "kJ/(kg K)", 1, 9, 4, k64},
    {"Cpg_iapws", "kJ/(kg K)", 1, 9, 4, k64},
    {"Wf_iapws", "m/s", 1, 8, 1, k64},
    {"Wg_iapws", "m/s", 1, 8, 1, k64},
    {"Sf_iapws", "kJ/(kg K)", 1, 10, 5, k64},
    {"Sg_iapws", "kJ/(kg K)", 1, 10, 5, k64},
    {"Cvf_iapws", "kJ/(kg K)", 1, 9, 4, k64},
    {"Cvg_iapws", "kJ/(kg K)", 1, 9, 4, k64},
    {"Muf_iapws", "µPa s", 1, 9, 2, k64},
    {"Mug_iapws", "µPa s", 1, 9, 3, k64},
    {"Kf_iapws", "mW/(m K)", 1, 9, 2, k64},
    {"Kg_iapws", "mW/(m K)", 1, 9, 3, k64},
    {"Prf_iapws", "1", 1, 9, 4, k64},
    {"Prg_iapws", "1", 1, 9, 4, k64},
    {"Sigma_iapws", "mN/m", 1, 11, 3, k64},
    {"extrapolated_iapws", "", 0, 0, 0, k64, kF, ColumnRole::extrapolated},
}};

constexpr auto kSaturationByTemperature = join(join(std::array<Column, 4>{{
                                                        {"T", "°C", 1, 7, 2, k64},
                                                        {"Psat", "kPa", 1, 9, 3},
                                                        {"Psat_iapws", "kPa", 1, 10, 3, k64},
                                                        {"Psat_rel", "1", 1, 9, 2, k64, kE},
                                                    }},
                                                    kSaturatedStates),
                                               join(kUsedTemperature, kPhasesAndNote));

constexpr auto kSaturationByPressure = join(join(std::array<Column, 4>{{
                                                     {"P", "kPa", 1, 9, 2, k64},
                                                     {"Tsat", "°C", 1, 9, 3},
                                                     {"Tsat_iapws", "°C", 1, 10, 3, k64},
                                                     {"Tsat_diff", "K", 1, 9, 4, k64, kFit},
                                                 }},
                                                 kSaturatedStates),
                                            kPhasesAndNote);

constexpr auto kSinglePhase =
    join(std::array<Column, 22>{{
             {"T", "°C", 0, 7, 2, k64},
             {"V", "m3/kg", 0, 12, 7},
             {"V_iapws", "m3/kg", 1, 12, 7, k64},
             {"V_rel", "1", 1, 9, 2, k64, kE},
             {"H", "kJ/kg", 0, 12, 1},
             {"H_iapws", "kJ/kg", 1, 10, 2, k64},
             {"H_diff", "kJ/kg", 1, 8, 3, k64, kFit},
             {"U", "kJ/kg", 0, 12, 1},
             {"U_iapws", "kJ/kg", 1, 10, 2, k64},
             {"U_diff", "kJ/kg", 1, 8, 3, k64, kFit},
             {"S", "kJ/(kg K)", 0, 12, 4},
             {"S_iapws", "kJ/(kg K)", 1, 10, 5, k64},
             {"S_diff", "kJ/(kg K)", 1, 10, 6, k64, kFit},
             {"Cp_iapws", "kJ/(kg K)", 1, 10, 4, k64},
             {"W_iapws", "m/s", 1, 8, 1, k64},
             {"Cv_iapws", "kJ/(kg K)", 1, 10, 4, k64},
             {"Mu_iapws", "µPa s", 1, 10, 3, k64},
             {"K_iapws", "mW/(m K)", 1, 10, 3, k64},
             {"Nu_iapws", "mm2/s", 1, 11, 5, k64},
             {"A_iapws", "mm2/s", 1, 11, 5, k64},
             {"Pr_iapws", "1", 1, 9, 4, k64},
             {"extrapolated_iapws", "", 0, 0, 0, k64, kF, ColumnRole::extrapolated},
         }},
         join(kUsedTemperature, kPhasesAndNote));

}  // namespace

const Layout& compare_layout(TableKind kind) {
  static const FormulationLayouts layouts(kSaturationByTemperature, kSaturationByPressure,
                                          kSinglePhase, ", LEGACY BESIDE IAPWS-2017");
  return layouts.of(kind);
}

}  // namespace cli
