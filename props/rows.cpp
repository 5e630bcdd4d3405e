#include "props/rows.h"

#include "console/fpmath.h"
#include "extended/conditions.h"
#include "props/arithmetic.h"
#include "props/internal.h"
#include "props/routines.h"

namespace props {
namespace {

using X = extended::Extended;

constexpr float kZeroCelsius = 273.15f;  // K, held as 273.149993896484375

#if D2O_EXTENDED_HARDWARE
// The row of compute on the plain path, in a call of its own so that all its arithmetic is done
// when the caller reads the status word.
template <class Compute>
[[gnu::noinline]] auto plain_row(const Compute& compute) {
  return compute.template operator()<internal::Plain>();
}

// Clears the x87 exception flags when it goes out of scope.
struct ClearedFlagsAtExit {
  ~ClearedFlagsAtExit() { extended::hardware::clear_flags(); }
};
#endif

// The row that compute.operator()<A>() computes in the arithmetic A, with the values, output,
// stop and conditions of the checked path. A row answers no PSD2O call from an earlier row's
// evaluations. On the x87 the row is first computed on the plain path, starting with no
// condition pending and none in the status word; it is kept if it ends so and reached none of the
// routines' writes, stop records or looks at the pending conditions. Otherwise the remembered
// values and counters go back to those the row started with, the row is computed again on the
// checked path, which decides everything, and the status word's flags are cleared (the plain path's
// and the checked path's own), so the next row can take the plain path.
template <class Compute>
auto fastest_row(const Compute& compute) {
  const internal::RowSaturationPoints saturation_points;
#if D2O_EXTENDED_HARDWARE
  internal::SavedState start;
  if (extended::pending() == 0 && extended::hardware::raised_flags() == 0 &&
      internal::save_state(start)) {
    try {
      const auto row = plain_row(compute);
      if (extended::hardware::raised_flags() == 0 && extended::pending() == 0) return row;
    } catch (const internal::LeavePlainPath&) {
    }
    internal::restore_state(start);
    ++internal::counters.rows_computed_again;
    extended::take();
    extended::hardware::clear_flags();
    const ClearedFlagsAtExit cleared;
    return compute.template operator()<internal::Checked>();
  }
#endif
  return compute.template operator()<internal::Checked>();
}

// The saturated-state columns at T, with the internal energies from the given pressure.
template <class X>
SaturationRow saturation_row(float T, float P) {
  SaturationRow row{};
  row.T = T;
  row.P = P;
  row.VF = internal::VFD2O<X>(T);
  row.HF = internal::HFD2O<X>(T);
  row.UF = static_cast<float>(X(row.HF) - X(P) * X(row.VF));
  row.VG = internal::VGD2O<X>(T);
  row.HG = internal::HGD2O<X>(T);
  row.UG = static_cast<float>(X(row.HG) - X(P) * X(row.VG));
  return row;
}

// 10.0 to the power NDEC as a 32-bit float.
float scale(std::int32_t NDEC) {
  return static_cast<float>(console::int_pow(X(10.0f), NDEC));
}

}  // namespace

template <class X>
SaturationRow internal::saturation_row_at_temperature(float T) {
  return saturation_row<X>(T, PSD2O<X>(T));
}

template <class X>
SaturationRow internal::saturation_row_at_pressure(float P) {
  return saturation_row<X>(TSD2O<X>(P), P);
}

template <class X>
SinglePhaseRow internal::single_phase_row(float P, float T) {
  SinglePhaseRow row{};
  row.T = T;
  row.V = static_cast<float>(X(1.0f) / X(RHOD2O<X>(P, T)));
  row.U = UD2O<X>(P, T);
  row.H = HD2O<X>(P, T);
  row.S = SD2O<X>(P, T);
  return row;
}

template SaturationRow internal::saturation_row_at_temperature<internal::Checked>(float);
template SaturationRow internal::saturation_row_at_pressure<internal::Checked>(float);
template SinglePhaseRow internal::single_phase_row<internal::Checked>(float, float);
#if D2O_EXTENDED_HARDWARE
template SaturationRow internal::saturation_row_at_temperature<internal::Plain>(float);
template SaturationRow internal::saturation_row_at_pressure<internal::Plain>(float);
template SinglePhaseRow internal::single_phase_row<internal::Plain>(float, float);
#endif

SaturationRow saturation_row_at_temperature(float T) {
  return fastest_row([T]<class A>() { return internal::saturation_row_at_temperature<A>(T); });
}

SaturationRow saturation_row_at_pressure(float P) {
  return fastest_row([P]<class A>() { return internal::saturation_row_at_pressure<A>(P); });
}

SinglePhaseRow single_phase_row(float P, float T) {
  return fastest_row([P, T]<class A>() { return internal::single_phase_row<A>(P, T); });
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
