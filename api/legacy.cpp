// The public API over the property routines: each call runs under the console guard, so the
// fatal path of the routines throws instead of ending the process, and a failure clears the
// thread's remembered values before it reaches the caller as d2o::Error. Arguments that no
// routine may be asked about are refused first.
#include "api/legacy_errors.h"
#include "d2o/d2o.h"
#include "props/limits.h"
#include "props/props.h"

namespace d2o {
namespace {

using detail::Arguments;
using detail::guarded;
using detail::single_phase;
using Given = Arguments::Given;

constexpr float kLowestSaturationTemperature = props::lowest_saturation_temperature;

// The saturated-state correlations would extrapolate below the saturation curve; the tables
// never ask for that, since their saturation pressure or temperature refuses such a T first.
// Refuses it the same way: PSD2O writes its diagnostic and stops.
void require_saturation_temperature(float T) {
  if (T < kLowestSaturationTemperature) props::PSD2O(T);
}

// A saturated-state routine of the library behind the same refusal.
template <float (*saturated)(float)>
float saturated_property(float T) {
  return guarded({Given::temperature, 0.0f, T}, [T] {
    require_saturation_temperature(T);
    return saturated(T);
  });
}

}  // namespace

float saturation_pressure(float T) {
  return guarded({Given::temperature, 0.0f, T}, [T] { return props::PSD2O(T); });
}

float saturation_temperature(float P) {
  return guarded({Given::pressure, P, 0.0f}, [P] { return props::TSD2O(P); });
}

float density(float P, float T) {
  return single_phase(P, T, [P, T] { return props::RHOD2O(P, T); });
}

float internal_energy(float P, float T) {
  return single_phase(P, T, [P, T] { return props::UD2O(P, T); });
}

float enthalpy(float P, float T) {
  return single_phase(P, T, [P, T] { return props::HD2O(P, T); });
}

float entropy(float P, float T) {
  return single_phase(P, T, [P, T] { return props::SD2O(P, T); });
}

float saturated_liquid_volume(float T) {
  return saturated_property<props::VFD2O>(T);
}

float saturated_vapour_volume(float T) {
  return saturated_property<props::VGD2O>(T);
}

float saturated_liquid_enthalpy(float T) {
  return saturated_property<props::HFD2O>(T);
}

float saturated_vapour_enthalpy(float T) {
  return saturated_property<props::HGD2O>(T);
}

SaturationRow saturation_row_by_temperature(float T) {
  return guarded({Given::temperature, 0.0f, T},
                 [T] { return detail::public_row(props::saturation_row_at_temperature(T)); });
}

SaturationRow saturation_row_by_pressure(float P) {
  return guarded({Given::pressure, P, 0.0f},
                 [P] { return detail::public_row(props::saturation_row_at_pressure(P)); });
}

SinglePhaseRow single_phase_row(float P, float T) {
  return single_phase(P, T, [P, T] { return detail::public_row(props::single_phase_row(P, T)); });
}

}  // namespace d2o
