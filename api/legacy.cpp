// The public API over the property routines: each call runs under the console guard, so the
// fatal path of the routines throws instead of ending the process, and a failure clears the
// thread's remembered values before it reaches the caller as d2o::Error.
#include "console/guard.h"
#include "d2o/d2o.h"
#include "props/props.h"

namespace d2o {
namespace {

// Lowest temperature of the saturation curve, K: the gate of PSD2O.
constexpr float kLowestSaturationTemperature = 276.949f;

// Runs compute() under the guard; a fatal condition becomes d2o::Error.
template <class Compute>
auto guarded(Compute compute) -> decltype(compute()) {
  try {
    return console::run_guarded(compute);
  } catch (const console::FatalError& fatal) {
    // The failed call may have stored its arguments before failing (RHOD2O and SD2O do).
    props::reset_property_state();
    throw Error(fatal.code(), fatal.message(), fatal.status(), fatal.diagnostic());
  }
}

// The saturated-state correlations would extrapolate below the saturation curve; the tables
// never ask for that, since their saturation pressure or temperature refuses such a T first.
// Refuses it the same way: PSD2O writes its diagnostic and stops.
void require_saturation_temperature(float T) {
  if (T < kLowestSaturationTemperature) props::PSD2O(T);
}

// A saturated-state routine of the library behind the same refusal.
template <float (*saturated)(float)>
float saturated_property(float T) {
  return guarded([T] {
    require_saturation_temperature(T);
    return saturated(T);
  });
}

SaturationRow api_row(const props::SaturationRow& r) {
  return {r.T, r.P, r.VF, r.VG, r.HF, r.HG, r.UF, r.UG};
}

}  // namespace

Error::Error(std::uint16_t code, const std::string& message, std::uint16_t status,
             const std::string& diagnostic)
    : std::runtime_error(message),
      code_(code),
      message_(message),
      status_(status),
      diagnostic_(diagnostic) {}

Error::~Error() = default;

float saturation_pressure(float T) {
  return guarded([T] { return props::PSD2O(T); });
}

float saturation_temperature(float P) {
  return guarded([P] { return props::TSD2O(P); });
}

float density(float P, float T) {
  return guarded([P, T] { return props::RHOD2O(P, T); });
}

float internal_energy(float P, float T) {
  return guarded([P, T] { return props::UD2O(P, T); });
}

float enthalpy(float P, float T) {
  return guarded([P, T] { return props::HD2O(P, T); });
}

float entropy(float P, float T) {
  return guarded([P, T] { return props::SD2O(P, T); });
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
  return guarded([T] { return api_row(props::saturation_row_at_temperature(T)); });
}

SaturationRow saturation_row_by_pressure(float P) {
  return guarded([P] { return api_row(props::saturation_row_at_pressure(P)); });
}

SinglePhaseRow single_phase_row(float P, float T) {
  return guarded([P, T] {
    const props::SinglePhaseRow r = props::single_phase_row(P, T);
    return SinglePhaseRow{r.T, r.V, r.H, r.U, r.S};
  });
}

}  // namespace d2o
