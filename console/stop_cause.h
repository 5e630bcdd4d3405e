// Why a property routine stopped the run, as data. The routine records its cause just before it
// raises its fatal condition; the fatal seam hands the cause on with that condition, so whoever
// reports the failure knows what was refused without reading the diagnostic lines.
#pragma once

#include <cstdint>

namespace console {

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
  std::uint16_t code = 0;    // the code of the fatal condition the routine raises next
};

// Records the cause of the fatal condition the calling routine is about to raise. The next FATAL
// on this thread takes it when its code is cause.code; a different condition reported first
// (one that was already pending) discards it.
void record_stop_cause(const StopCause& cause);

// The cause recorded for a fatal condition with this code, or Cause::none; clears the record.
StopCause take_stop_cause(std::uint16_t code);

}  // namespace console
