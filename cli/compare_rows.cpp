// The comparison tables: each legacy row, then the IAPWS-2017 values at the same 32-bit state
// (the row's temperature and pressure widened exactly), shifted to the legacy reference state,
// and the differences legacy minus IAPWS-2017: relative for pressures and volumes, absolute
// for temperatures, enthalpies, internal energies and entropies. A state the IAPWS-2017
// formulation refuses (outside its range, which is narrower than the legacy one, or solid) leaves
// the IAPWS-2017 columns and the differences empty; the legacy row stops the table as always. Each
// row names the phase of both states, and compares only states of one phase: where the two
// formulations put a single-phase state on different sides of their saturation curves (between
// their saturation temperatures), the IAPWS-2017 values are given and the differences are
// empty. A note says why a row has no differences.
#include <span>
#include <string>
#include <utility>

#include "cli/iapws_rows.h"
#include "cli/row_source.h"
#include "d2o/tables.h"

namespace cli {
namespace {

// The first 32-bit temperature at or above the IAPWS-2017 triple point 276.969 K, where the
// formulation has its zeros of u and s (276.969f itself is 276.968994 K, below it):
// 276.96902465820312 K. Both formulations are aligned at their saturated liquid there, at one
// and the same temperature. The legacy values there are small too (about 0.07 kJ/kg for u).
constexpr float kAlignmentTemperature = 276.969025f;

// Raises the saturation pressure just into the liquid, as the legacy saturated-state routines do.
constexpr float kLiquidFactor = 1.00001f;

// The words of the phase and note columns.
constexpr std::string_view kLiquid = "liquid";
constexpr std::string_view kVapour = "vapour";
constexpr std::string_view kSaturated = "saturated";
constexpr std::string_view kOutsideIapws = "outside the range of IAPWS-2017";
// The note of a solid state, by its ice (d2o::Ice, from ih).
constexpr std::string_view kSolidNotes[] = {
    "solid in IAPWS-2017 (ice Ih)",
    "solid in IAPWS-2017 (ice III)",
    "solid in IAPWS-2017 (ice V)",
    "solid in IAPWS-2017 (ice VI)",
};
constexpr std::string_view kPhasesDiffer =
    "different phases: the state lies between the two saturation temperatures";

enum class Difference { relative, absolute };
constexpr Difference kRelative = Difference::relative;
constexpr Difference kAbsolute = Difference::absolute;

// How each legacy column after the key is compared.
constexpr Difference kSaturationByTemperature[] = {kRelative, kRelative, kRelative, kAbsolute,
                                                   kAbsolute, kAbsolute, kAbsolute};
constexpr Difference kSaturationByPressure[] = {kAbsolute, kRelative, kRelative, kAbsolute,
                                                kAbsolute, kAbsolute, kAbsolute};
constexpr Difference kSinglePhase[] = {kRelative, kAbsolute, kAbsolute, kAbsolute};

std::span<const Difference> differences(TableKind kind) {
  switch (kind) {
    case TableKind::saturation_t:
      return kSaturationByTemperature;
    case TableKind::saturation_p:
      return kSaturationByPressure;
    case TableKind::single_phase:
      break;
  }
  return kSinglePhase;
}

// The legacy u and s (UD2O, SD2O at the legacy saturated-liquid pressure) minus the IAPWS-2017
// u and s of the saturated liquid, at the alignment temperature. The product of two floats is
// exact in a double, so its rounding to a float is the one the routines make.
ReferenceShift legacy_reference_shift() {
  const float T = kAlignmentTemperature;
  const float P = static_cast<float>(static_cast<double>(d2o::saturation_pressure(T)) *
                                     static_cast<double>(kLiquidFactor));
  const float u = d2o::internal_energy(P, T);
  const float s = d2o::entropy(P, T);
  const d2o::iapws2017::State liquid = d2o::iapws2017::saturation_by_temperature(T).liquid;
  return {T, u - liquid.u, s - liquid.s};
}

TableConstants compare_constants(const TableRequest& request) {
  TableConstants constants = kLegacyRows.constants(request);
  constants.shift = legacy_reference_shift();
  constants.viscosity = request.viscosity;
  if (request.kind == TableKind::single_phase) set_iapws_saturation(request.pressure, constants);
  return constants;
}

// The note of a state IAPWS-2017 refuses: the ice of a solid state, "solid in IAPWS-2017 (ice
// Ih)", or outside its range.
std::string_view refusal_note(const d2o::Error& error) {
  const d2o::Ice ice = error.solid().ice;
  if (error.kind() != d2o::ErrorKind::solid_phase || ice == d2o::Ice::none) return kOutsideIapws;
  return kSolidNotes[static_cast<int>(ice) - static_cast<int>(d2o::Ice::ih)];
}

// The IAPWS-2017 row at the legacy row's state, or none where the formulation refuses it, with
// the note that says why.
struct IapwsSide {
  std::optional<Row> row;
  std::string_view refusal;
};

IapwsSide iapws_row_at_legacy_state(const TableRequest& request, const TableConstants& constants,
                                    std::int32_t I) {
  const double T = d2o::tables::temperature_of_step(I);
  const double p =
      request.kind == TableKind::saturation_p ? d2o::tables::pressure_of_step(I) : request.pressure;
  IapwsSide side;
  try {
    side.row = iapws_row(request.kind, 0.0, T, p, constants);
  } catch (const d2o::Error& error) {
    side.refusal = refusal_note(error);
  }
  return side;
}

// The phase of the legacy and of the IAPWS-2017 state of a row; the IAPWS-2017 one is empty
// where the formulation has no state.
struct Phases {
  std::string_view legacy;
  std::string_view iapws;
};

Phases phases_of(const TableRequest& request, const TableConstants& constants, std::int32_t I,
                 const Row& legacy, bool has_iapws) {
  if (request.kind != TableKind::single_phase)
    return {kSaturated, has_iapws ? kSaturated : std::string_view()};
  const std::string_view legacy_phase =
      d2o::tables::is_liquid(static_cast<float>(*legacy[1])) ? kLiquid : kVapour;
  if (!has_iapws) return {legacy_phase, {}};
  const double T = d2o::tables::temperature_of_step(I);
  return {legacy_phase, T < constants.iapws_phase_boundary ? kLiquid : kVapour};
}

Row compare_row(const TableRequest& request, const TableConstants& constants, std::int32_t I) {
  const Row legacy = kLegacyRows.row(request, constants, I);
  const IapwsSide side = iapws_row_at_legacy_state(request, constants, I);
  const std::optional<Row>& iapws = side.row;
  const std::span<const Difference> compared = differences(request.kind);
  const Phases phases = phases_of(request, constants, I, legacy, iapws.has_value());
  const bool comparable = iapws && phases.legacy == phases.iapws;

  Row row;
  std::size_t k = 0;
  row[k++] = legacy[0];
  for (std::size_t j = 1; j <= compared.size(); ++j) {
    const double L = *legacy[j];
    row[k++] = L;
    if (iapws) {
      const double M = *(*iapws)[j];
      row[k++] = M;
      if (comparable) row[k] = compared[j - 1] == kRelative ? (L - M) / M : L - M;
      ++k;
    } else {
      k += 2;
    }
  }
  // The IAPWS-2017 columns without a legacy counterpart, numbers and the extrapolation flags.
  const std::size_t iapws_columns = iapws_layout(request.kind).columns.size();
  for (std::size_t j = compared.size() + 1; j < iapws_columns; ++j, ++k) {
    if (!iapws) continue;
    row[k] = (*iapws)[j];
    row.words[k] = iapws->words[j];
  }
  // The 32-bit temperature of the legacy row, the phases and the note.
  if (request.kind != TableKind::saturation_p) row[k++] = legacy[compared.size() + 1];
  row.words[k++] = phases.legacy;
  row.words[k++] = phases.iapws;
  row.words[k++] = !iapws ? side.refusal : comparable ? std::string_view() : kPhasesDiffer;
  return row;
}

}  // namespace

const RowSource kCompareRows = {Formulation::compare, compare_constants, compare_row};

}  // namespace cli
