#include <d2o/d2o.h>

#include <cstdio>

int main() {
  const d2o::SinglePhaseRow r = d2o::single_phase_row(1000.0f, 453.15f);  // kPa, K (180 C)
  std::printf("v = %.7f m3/kg, h = %.1f kJ/kg\n", r.volume, r.enthalpy);
  const double v = d2o::iapws2017::single_phase_row(1000.0, 453.15).volume;
  std::printf("IAPWS-2017: v = %.7f m3/kg\n", v);
  try {
    d2o::density(30000.0f, 453.15f);  // above the 21660.1 kPa of the tables
  } catch (const d2o::Error& e) {
    std::printf("error %d (%s): %s\n", e.code(), d2o::to_string(e.kind()), e.what());
  }
}
