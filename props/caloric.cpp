#include "props/caloric.h"

#include "props/arithmetic.h"
#include "props/internal.h"
#include "props/routines.h"

namespace props {
namespace {

constexpr double kRelativeStep = 1e-6;  // delta: the temperature step is T * delta

// URD2O's last computation: density and temperature (64-bit widenings) and its result.
struct RememberedEnergy {
  double rho = 0.0;
  double T = 0.0;
  float u = 0.0f;
};

// SD2O's last computation: pressure, temperature (64-bit widening) and the derivative da/dT.
struct RememberedEntropy {
  float P = 0.0f;
  double T = 0.0;
  double d = 0.0;
};

thread_local RememberedEnergy energy;
thread_local RememberedEntropy entropy;

// The free energy a0 = a(rho, T), kJ/kg, and its forward difference quotient in temperature
// d = (a(T + dT) - a0) / dT, kJ/(kg K), with dT = T * delta.
struct FreeEnergySlope {
  double a0;
  double d;
};

// Evaluates AD2O at T + dT first, so that AD2O is left remembering T.
template <class X>
FreeEnergySlope free_energy_slope(double rho, double T) {
  ++internal::counters.caloric_derivatives;
  const double dT = X::multiply_to_double(T, kRelativeStep);
  const double T1 = X::add_to_double(T, dT);
  const internal::FreeEnergyPair a = internal::AD2O_pair<X>(rho, T1, T);
  return {a.second, static_cast<double>((X(a.first) - X(a.second)) / X(dT))};
}

}  // namespace

RememberedBlock internal::energy_block() {
  return {"URD2O", std::as_bytes(std::span(&energy, 1)), [] { energy = RememberedEnergy{}; }};
}

RememberedBlock internal::entropy_block() {
  return {"SD2O", std::as_bytes(std::span(&entropy, 1)), [] { entropy = RememberedEntropy{}; }};
}

template <class X>
float internal::URD2O(float RHO, float T) {
  if (RHO == energy.rho && T == energy.T) return energy.u;
  energy.rho = RHO;
  energy.T = T;
  const FreeEnergySlope slope = free_energy_slope<X>(RHO, T);
  energy.u = static_cast<float>(X(slope.a0) - X(slope.d) * X(T));
  return energy.u;
}

template <class X>
float internal::UD2O(float P, float T) {
  return URD2O<X>(RHOD2O<X>(P, T), T);
}

template <class X>
float internal::HD2O(float P, float T) {
  const float rho = RHOD2O<X>(P, T);
  const float u = URD2O<X>(rho, T);
  return static_cast<float>(X(P) / X(rho) + X(u));
}

template <class X>
float internal::SD2O(float P, float T) {
  if (P == entropy.P && T == entropy.T) return static_cast<float>(-X(entropy.d));
  entropy.P = P;
  entropy.T = T;
  const double rho = RHOD2O<X>(P, T);
  entropy.d = free_energy_slope<X>(rho, T).d;
  return static_cast<float>(-X(entropy.d));
}

template float internal::URD2O<internal::Checked>(float, float);
template float internal::UD2O<internal::Checked>(float, float);
template float internal::HD2O<internal::Checked>(float, float);
template float internal::SD2O<internal::Checked>(float, float);
#if D2O_EXTENDED_HARDWARE
template float internal::URD2O<internal::Plain>(float, float);
template float internal::UD2O<internal::Plain>(float, float);
template float internal::HD2O<internal::Plain>(float, float);
template float internal::SD2O<internal::Plain>(float, float);
#endif

float URD2O(float RHO, float T) {
  return internal::URD2O<internal::Checked>(RHO, T);
}

float UD2O(float P, float T) {
  return internal::UD2O<internal::Checked>(P, T);
}

float HD2O(float P, float T) {
  return internal::HD2O<internal::Checked>(P, T);
}

float SD2O(float P, float T) {
  return internal::SD2O<internal::Checked>(P, T);
}

}  // namespace props
