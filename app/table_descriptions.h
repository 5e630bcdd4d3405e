// The three tables, each described once: the name its range prompts show, its heading and row
// format texts, and the name and unit of every item of a row. The console program writes these
// texts; d2o-table draws its columns, fields and heading lines from them (app/format_layout.h).
#pragma once

#include <span>
#include <string_view>

#include "app/format_layout.h"

namespace app {

// One item of a row: its name (CSV header, JSON key) and unit. The row format has one field
// per item, in the same order.
struct ColumnName {
  std::string_view name;
  std::string_view unit;
};

struct TableDescription {
  std::string_view range_name;      // VNAME of GETRNG, 13 characters
  std::string_view heading_format;  // the heading, written once before the rows
  std::string_view row_format;      // one row
  std::span<const ColumnName> columns;
};

// One row of either saturation table; the pressure-based table swaps the first two items, while
// the descriptors stay in place.
inline constexpr std::string_view kSaturationRow =
    "(1X,F7.2,1X,F9.3,3X,F9.7,F12.6,2(3X,F7.2,3X,F6.1))";

inline constexpr ColumnName kSaturationByTemperatureColumns[] = {
    {"T", "°C"},     {"Psat", "kPa"}, {"Vf", "m3/kg"}, {"Vg", "m3/kg"},
    {"Hf", "kJ/kg"}, {"Hg", "kJ/kg"}, {"Uf", "kJ/kg"}, {"Ug", "kJ/kg"},
};

inline constexpr ColumnName kSaturationByPressureColumns[] = {
    {"P", "kPa"},    {"Tsat", "°C"},  {"Vf", "m3/kg"}, {"Vg", "m3/kg"},
    {"Hf", "kJ/kg"}, {"Hg", "kJ/kg"}, {"Uf", "kJ/kg"}, {"Ug", "kJ/kg"},
};

inline constexpr ColumnName kSinglePhaseColumns[] = {
    {"T", "°C"}, {"V", "m3/kg"}, {"H", "kJ/kg"}, {"U", "kJ/kg"}, {"S", "kJ/(kg K)"},
};

// Saturation table keyed by temperature in deg C.
inline constexpr TableDescription kSaturationByTemperature = {
    "Temp. (deg.C)",
    "(//,20X,'SATURATION TABLE FOR D2O BASED ON TEMPERATURE'/ /,'  DEG.C   Psat(KPa)      Vf "
    "(m3/Kg)  Vg        Hf (KJ/Kg) Hg'  ,'      Uf (KJ/Kg) Ug')",
    kSaturationRow,
    kSaturationByTemperatureColumns,
};

// Saturation table keyed by pressure in kPa.
inline constexpr TableDescription kSaturationByPressure = {
    "Pressure(kPa)",
    "(//,20X,'SATURATION TABLE FOR D2O BASED ON PRESSURE',//  ,'  P(KPa)   Tsat (C)      Vf "
    "(m3/Kg)  Vg        Hf (KJ/Kg) Hg'   ,'      Uf (KJ/Kg) Ug')",
    kSaturationRow,
    kSaturationByPressureColumns,
};

// Liquid and vapour table at one fixed pressure, keyed by temperature in deg C. Its heading
// takes two items, the pressure and its saturation temperature in deg C; its row format has no
// blank in front of the first field, whose first character is the carriage control.
inline constexpr TableDescription kSinglePhase = {
    "Temp. (deg.C)",
    "(//,6X,'LIQUID AND VAPOUR TABLE OF PROPERTIES FOR D2O',/    /,' PRESSURE =',F9.2,' KPa,    "
    "SAT. TEMP. =',F7.2,' DEG C',/      ,'  DEG.C   V, m3/Kg      H, KJ/Kg    U, KJ/Kg   S, "
    "KJ/(KgK)')",
    "(F7.2,F12.7,2F12.1,F12.4)",
    kSinglePhaseColumns,
};

// The single-phase table's prompt for its fixed pressure.
inline constexpr std::string_view kPressurePrompt = "(/,' Enter pressure (KPa): ',$)";

// Every row format has one field per item.
static_assert(field_count(kSaturationByTemperature.row_format) ==
              std::size(kSaturationByTemperatureColumns));
static_assert(field_count(kSaturationByPressure.row_format) ==
              std::size(kSaturationByPressureColumns));
static_assert(field_count(kSinglePhase.row_format) == std::size(kSinglePhaseColumns));

// The heading's title line as the screen shows it: its first record with text.
constexpr RecordText title_of(const TableDescription& table) {
  for (std::size_t r = 0; r < record_count(table.heading_format); ++r) {
    const RecordText record = record_text(table.heading_format, r);
    if (record.length > 0) return shown(record);
  }
  throw "heading without a title";
}

// The heading's column header line as the screen shows it: its last record.
constexpr RecordText column_header_of(const TableDescription& table) {
  return shown(record_text(table.heading_format, record_count(table.heading_format) - 1));
}

// The single-phase heading's pressure line as the screen shows it, around its two fields: the
// label of the pressure ("PRESSURE ="), the label of the saturation temperature after the
// pressure, and the unit after the saturation temperature.
inline constexpr std::size_t kPressureRecord =
    first_record_with_fields(kSinglePhase.heading_format);
inline constexpr RecordText kPressureLabel =
    shown(record_text(kSinglePhase.heading_format, kPressureRecord, 0));
inline constexpr RecordText kSaturationTemperatureLabel =
    record_text(kSinglePhase.heading_format, kPressureRecord, 1);
inline constexpr RecordText kSaturationTemperatureUnit =
    record_text(kSinglePhase.heading_format, kPressureRecord, 2);

}  // namespace app
