#include "props/rows.h"

#include "console/fpmath.h"
#include "props/caloric.h"
#include "props/density.h"
#include "props/saturated_state.h"
#include "props/saturation.h"

namespace props {
namespace {

using X = extended::Extended;

constexpr float kZeroCelsius = 273.15f;  // K, held as 273.149993896484375

// The saturated-state columns at T, with the internal energies from the given pressure.
SaturationRow saturation_row(float T, float P) {
  SaturationRow row{};
  row.T = T;
  row.P = P;
  row.VF = VFD2O(T);
  row.HF = HFD2O(T);
  row.UF = static_cast<float>(X(row.HF) - X(P) * X(row.VF));
  row.VG = VGD2O(T);
  row.HG = HGD2O(T);
  row.UG = static_cast<float>(X(row.HG) - X(P) * X(row.VG));
  return row;
}

// 10.0 to the power NDEC as a 32-bit float.
float scale(std::int32_t NDEC) {
  return static_cast<float>(console::int_pow(X(10.0f), NDEC));
}

}  // namespace

SaturationRow saturation_row_at_temperature(float T) {
  return saturation_row(T, PSD2O(T));
}

SaturationRow saturation_row_at_pressure(float P) {
  return saturation_row(TSD2O(P), P);
}

SinglePhaseRow single_phase_row(float P, float T) {
  SinglePhaseRow row{};
  row.T = T;
  row.V = static_cast<float>(X(1.0f) / X(RHOD2O(P, T)));
  row.U = UD2O(P, T);
  row.H = HD2O(P, T);
  row.S = SD2O(P, T);
  return row;
}

float temperature_of_step(std::int32_t I, std::int32_t NDEC) {
  return static_cast<float>(X(I) / X(scale(NDEC)) + X(kZeroCelsius));
}

float pressure_of_step(std::int32_t I, std::int32_t NDEC) {
  return static_cast<float>(X(I) / X(scale(NDEC)));
}

float celsius(float T) {
  return static_cast<float>(X(T) - X(kZeroCelsius));
}

}  // namespace props
