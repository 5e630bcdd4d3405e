#include <d2o/d2o.h>

#include <cstdio>

int main() {
  const d2o::SinglePhaseRow r = d2o::single_phase_row(1000.0f, 453.15f);  // kPa, K (180 C)
  std::printf("v = %.7f m3/kg, h = %.1f kJ/kg\n", r.volume, r.enthalpy);
  std::printf("Tsat(1000 kPa) = %.2f C\n", d2o::saturation_temperature(1000.0f) - 273.15f);
  try {
    d2o::density(30000.0f, 453.15f);  // above the 21660.1 kPa of the tables
  } catch (const d2o::Error& e) {
    std::printf("error %d: %s\n", e.code(), e.diagnostic().c_str());
  }
}
