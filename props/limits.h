// The limits of the legacy property routines, as the 32-bit floats they compare with: K and kPa.
// Every other layer takes them from here.
#pragma once

namespace props {

// The critical point of the saturation curve (PSD2O, TSD2O and the vapour start of RHOD2O).
inline constexpr float critical_temperature = 643.89f;
inline constexpr float critical_pressure = 21660.0f;

// The temperatures PSD2O accepts: from 276.949 K to the float next above the critical
// temperature (where its real power of a negative number ends the run).
inline constexpr float lowest_saturation_temperature = 276.949f;
inline constexpr float highest_saturation_temperature = 643.8901f;

// The highest temperature and pressure at which RHOD2O has a starting density.
inline constexpr float highest_density_temperature = 1073.16f;
inline constexpr float highest_density_pressure = 21660.1f;

}  // namespace props
