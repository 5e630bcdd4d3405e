// Why a property routine stopped the run, as data: the routine records its cause with the fatal
// condition it raises next (console/fatal_cause.h carries it), and whoever reports the failure
// reads it back from the condition, without reading the diagnostic lines.
#pragma once

#include <cstdint>

#include "console/fatal.h"

namespace props {

enum class Cause : std::uint8_t {
  none,                             // no routine gave one: a condition of the arithmetic or input
  temperature_below_curve,          // PSD2O: temperature below the curve's lower end (limit)
  temperature_above_curve,          // PSD2O: temperature above the critical temperature (limit)
  pressure_not_positive,            // TSD2O or RHOD2O: pressure 0 or below
  pressure_above_density_range,     // RHOD2O: pressure above its highest starting pressure (limit)
  temperature_above_density_range,  // RHOD2O: temperature above its highest (limit)
  no_convergence,                   // RHOD2O: the density iteration did not converge
};

struct StopCause {
  Cause cause = Cause::none;
  float temperature = 0.0f;  // K: the refused temperature, or that of the state
  float pressure = 0.0f;     // kPa: the refused pressure, or that of the state (0 if none)
  float limit = 0.0f;        // K or kPa: the limit that was passed (0 if none)
};

// Records cause for the fatal condition with this code that the calling routine raises next.
inline void record_stop_cause(const StopCause& cause, std::uint16_t code) {
  console::record_fatal_cause({static_cast<std::uint8_t>(cause.cause),
                               {cause.temperature, cause.pressure, cause.limit},
                               code});
}

// The cause a routine recorded for the fatal condition error, or Cause::none.
inline StopCause stop_cause(const console::FatalError& error) {
  const console::FatalCause& recorded = error.cause();
  return {static_cast<Cause>(recorded.reason), recorded.values[0], recorded.values[1],
          recorded.values[2]};
}

}  // namespace props
