// The legacy side of d2o/tables.h: the rows by loop integer, under the guard of every public
// function of the routines, and the layout of the program's tables from their descriptions.
#include "d2o/tables.h"

#include <array>

#include "api/legacy_errors.h"
#include "app/range.h"
#include "app/table_descriptions.h"
#include "console/console.h"
#include "console/console_state.h"
#include "iapws/constants.h"
#include "props/props.h"

namespace d2o::tables {
namespace {

using detail::Arguments;
using detail::guarded;
using Given = Arguments::Given;

static_assert(app::NDEC == 2, "the loop integers are hundredths");

// The fields of a table as the program writes them: the names and units of its items, the
// fields of its row format.
template <const app::TableDescription& table>
constexpr auto fields_of() {
  std::array<Field, app::field_count(table.row_format)> fields{};
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const app::Field field = app::field_of(table.row_format, k);
    fields[k] = {table.columns[k].name, table.columns[k].unit, field.blanks, field.width,
                 field.decimals};
  }
  return fields;
}

constexpr auto kSaturationByTemperature = fields_of<app::kSaturationByTemperature>();
constexpr auto kSaturationByPressure = fields_of<app::kSaturationByPressure>();
constexpr auto kSinglePhase = fields_of<app::kSinglePhase>();

constexpr app::RecordText kTitles[] = {
    app::title_of(app::kSaturationByTemperature),
    app::title_of(app::kSaturationByPressure),
    app::title_of(app::kSinglePhase),
};
constexpr app::RecordText kColumnHeaders[] = {
    app::column_header_of(app::kSaturationByTemperature),
    app::column_header_of(app::kSaturationByPressure),
    app::column_header_of(app::kSinglePhase),
};

const Layout kLayouts[] = {
    {kTitles[0].view(), kColumnHeaders[0].view(), kSaturationByTemperature},
    {kTitles[1].view(), kColumnHeaders[1].view(), kSaturationByPressure},
    {kTitles[2].view(), kColumnHeaders[2].view(), kSinglePhase},
};

const PressureLine kPressureLine = {app::kPressureLabel.view(),
                                    app::kSaturationTemperatureLabel.view(),
                                    app::kSaturationTemperatureUnit.view()};

// The largest specific volume of the liquid branch of IAPWS-2017, m3/kg.
constexpr float kLargestLiquidVolume = static_cast<float>(1.0 / formulation2017::critical_density);

}  // namespace

float temperature_of_step(std::int32_t I) {
  return props::temperature_of_step(I, app::NDEC);
}

float pressure_of_step(std::int32_t I) {
  return props::pressure_of_step(I, app::NDEC);
}

float celsius(float T) {
  return props::celsius(T);
}

SaturationRow saturation_t_row(std::int32_t I) {
  const float T = temperature_of_step(I);
  return guarded({Given::temperature, 0.0f, T},
                 [T] { return detail::public_row(props::saturation_row_at_temperature(T)); });
}

SaturationRow saturation_p_row(std::int32_t I) {
  const float P = pressure_of_step(I);
  return guarded({Given::pressure, P, 0.0f},
                 [P] { return detail::public_row(props::saturation_row_at_pressure(P)); });
}

SinglePhaseRow single_phase_row(float P, std::int32_t I) {
  const float T = temperature_of_step(I);
  return detail::single_phase(P, T,
                              [P, T] { return detail::public_row(props::single_phase_row(P, T)); });
}

bool is_liquid(float v) {
  return v < kLargestLiquidVolume;
}

void edit_fixed(float x, int w, int d, char* out) {
  console::edit_f(x, w, d, out);
}

const Layout& layout(Table table) {
  return kLayouts[static_cast<int>(table)];
}

const PressureLine& pressure_line() {
  return kPressureLine;
}

RowThread::RowThread() = default;

// The thread's console resources go with a ThreadConsole ending here.
RowThread::~RowThread() {
  const console::ThreadConsole release;
}

}  // namespace d2o::tables
