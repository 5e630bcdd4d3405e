// The IAPWS-2017 values a table row should hold, by column name, computed here straight from
// the iapws2017 functions: the saturation state at T or p, or the single-phase state at T and p
// on the phase of its side of the saturation temperature (the liquid at any T when the pressure
// has none above the triple point), below the triple-point temperature the stable fluid, with
// h and u shifted by du and s by ds. The names carry the
// suffix of the table's IAPWS-2017 columns ("" or "_iapws").
#pragma once

#include <string>
#include <utility>
#include <vector>

enum class Kind { saturation_t, saturation_p, single_phase };

struct Shift {
  double du = 0.0;
  double ds = 0.0;
};

using NamedValues = std::vector<std::pair<std::string, double>>;

// T in K (saturation-t, single-phase), p in kPa (saturation-p, single-phase). Throws
// formulation2017::Error where the formulation refuses the state.
NamedValues iapws_columns(Kind kind, double T, double p, Shift shift, const std::string& suffix);
