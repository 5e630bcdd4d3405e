// Calls the installed property library and checks two values it must reproduce: the saturation
// pressure at the critical temperature, and the specific volume that the single-phase table
// prints for 1000 kPa and 150 deg C; and that a state out of range is an exception saying why,
// after which this program goes on; and the same row through the tables' layer, as the table
// prints its field. Prints its closing line only when every check passed.
#include <d2o/d2o.h>
#include <d2o/tables.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int failures = 0;

void check(bool passed, const char* what) {
  if (!passed) {
    std::printf("consumer: FAILED: %s\n", what);
    ++failures;
  }
}

}  // namespace

int main() {
  // T = Tc: the reduced temperature and every power of it are 0, so p = pc exactly.
  const float critical_pressure = d2o::saturation_pressure(643.89f);
  std::printf("consumer: saturation_pressure(643.89) = %.9g kPa\n", critical_pressure);
  check(critical_pressure == 21660.0f, "saturation_pressure(643.89) == 21660 kPa");

  // The table's temperature of 150.00 deg C: 150 + 273.15 in extended precision, rounded once.
  const float T = static_cast<float>(150.0L + 273.15f);
  const float volume = static_cast<float>(1.0L / d2o::density(1000.0f, T));
  char printed[32];
  std::snprintf(printed, sizeof printed, "%.7f", static_cast<double>(volume));
  std::printf("consumer: 1/density(1000 kPa, 150 deg C) = %s m3/kg\n", printed);
  check(std::strcmp(printed, "0.0009827") == 0, "specific volume rounds to .0009827 m3/kg");

  // Below the saturation curve (276.949 K): an exception naming the temperature, not the end of
  // this process.
  bool explained = false;
  try {
    d2o::saturation_pressure(200);
  } catch (const d2o::Error& e) {
    std::printf("consumer: saturation_pressure(200): %s\n", e.what());
    explained = e.kind() == d2o::ErrorKind::temperature_out_of_range &&
                std::string(e.what()).find("200 K") != std::string::npos;
  }
  check(explained, "saturation_pressure(200) throws temperature_out_of_range naming 200 K");

  // A state out of range is reported as d2o::Error.
  bool refused = false;
  try {
    d2o::density(30000.0f, T);
  } catch (const d2o::Error& e) {
    refused = e.code() == 2104;
  }
  check(refused, "d2o::density above 21660.1 kPa throws d2o::Error with code 2104");

  // Loop integer 15000 of the single-phase table is 150.00 deg C; its volume's F12.7 field is the
  // one the golden dialogue shows, without the leading zero.
  char field[13] = {};
  d2o::tables::edit_fixed(d2o::tables::single_phase_row(1000.0f, 15000).volume, 12, 7, field);
  std::printf("consumer: single-phase row 15000 at 1000 kPa, V field '%s'\n", field);
  check(std::strcmp(field, "    .0009827") == 0, "the table's V field is '    .0009827'");

  if (failures == 0) std::printf("consumer: all checks passed\n");
  return failures == 0 ? 0 : 1;
}
