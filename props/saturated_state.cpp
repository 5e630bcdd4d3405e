// Saturated-state correlations in x = T/100 (T in K): ln v in m3/kg for the volumes, h in kJ/kg
// for the enthalpies. A coefficient written as a float literal is the decimal rounded to 32
// bits; the others are the nearest 64-bit values. The sums are accumulated in extended
// precision row by row, top to bottom.
#include "props/saturated_state.h"

#include <limits>
#include <span>

#include "props/arithmetic.h"
#include "props/routines.h"

namespace props {
namespace {

using internal::checked_exp_double;

// One term of a correlation sum: +a x^n or -a x^n. A product of two numbers does not depend on
// their order, so the term's shape follows from n alone: n = 0 is a, n = 1 is a x, n = 2 is
// (a x) x without x^2 being formed, n >= 3 is a times x^n (repeated squaring, rounded to 64 bits).
struct CorrelationRow {
  int sign;
  int power;
  double a;
};

constexpr CorrelationRow kLiquidVolume[] = {
    {+1, 1, 1.2102344f},  {-1, 2, 2.1610343f},  {+1, 3, 1.3311899f},    {-1, 4, 0.4200469f},
    {+1, 5, 0.073678383}, {-1, 6, 0.006854802}, {+1, 7, 0.00026541181}, {+1, 0, -6.593564f},
};

constexpr CorrelationRow kVapourVolume[] = {
    {+1, 2, 62.97936106}, {-1, 1, 121.099804},     {-1, 3, 20.0516607},      {+1, 4, 4.06673812},
    {-1, 5, 0.515308316}, {+1, 6, 0.037312542127}, {-1, 7, 0.0011824863609}, {+1, 0, 112.782723},
};

constexpr CorrelationRow kLiquidEnthalpy[] = {
    {+1, 2, 15535.561},   {-1, 1, 18180.2334},    {-1, 3, 7416.07913},
    {+1, 4, 2218.0784},   {-1, 5, 425.9972378},   {+1, 6, 51.283009364},
    {-1, 7, 3.534432925}, {+1, 8, 0.10672246654}, {+1, 0, 8549.658f},
};

constexpr CorrelationRow kVapourEnthalpy[] = {
    {+1, 2, 8358.0858},  {-1, 1, 10439.8385}, {-1, 3, 3635.46124},   {+1, 4, 941.558218},
    {-1, 5, 144.908137}, {+1, 6, 12.2477167}, {-1, 7, 0.4393428905}, {+1, 0, 7595.171f},
};

constexpr float kBandHigh = 591.0f;  // the correlations hold below 591 K
constexpr float kNoLowerLimit = -std::numeric_limits<float>::infinity();
constexpr float kLiquidFactor = 1.00001f;   // raises ps just into the liquid
constexpr float kVapourFactor = 0.999999f;  // lowers ps just into the vapour

// One saturated-state property: its correlation and band, and whether it is a volume (exp of
// the sum; 1/rho from the equation of state) or an enthalpy (the sum; P/rho + u).
struct SaturatedProperty {
  std::span<const CorrelationRow> rows;
  float band_low;  // the correlation holds for band_low < T < 591
  float pressure_factor;
  bool volume;
};

constexpr SaturatedProperty kVF{kLiquidVolume, 280.0f, kLiquidFactor, true};
constexpr SaturatedProperty kVG{kVapourVolume, kNoLowerLimit, kVapourFactor, true};
constexpr SaturatedProperty kHF{kLiquidEnthalpy, kNoLowerLimit, kLiquidFactor, false};
constexpr SaturatedProperty kHG{kVapourEnthalpy, kNoLowerLimit, kVapourFactor, false};

// The correlation sum at T in extended precision.
template <class X>
X correlation_sum(std::span<const CorrelationRow> rows, float T) {
  const double x = static_cast<double>(X(static_cast<double>(T)) * X(0.01));
  X S(0);
  for (const CorrelationRow& row : rows) {
    X term;
    switch (row.power) {
      case 0:
        term = X(row.a);
        break;
      case 1:
        term = X(row.a) * X(x);
        break;
      case 2:
        term = X(row.a) * X(x) * X(x);
        break;
      default:
        term = X(static_cast<double>(console::int_pow(X(x), row.power))) * X(row.a);
    }
    S = row.sign > 0 ? S + term : S - term;
  }
  return S;
}

template <class X>
float saturated_property(const SaturatedProperty& property, float T) {
  if (T > property.band_low && T < kBandHigh) {
    const X S = correlation_sum<X>(property.rows, T);
    if (!property.volume) return static_cast<float>(S);
    return static_cast<float>(X(checked_exp_double(X(static_cast<double>(S)))));
  }
  const float ps = internal::PSD2O<X>(T);
  const float P1 = static_cast<float>(X(ps) * X(property.pressure_factor));
  const float rho = internal::RHOD2O<X>(P1, T);
  if (property.volume) return static_cast<float>(X(1) / X(rho));
  const float u = internal::URD2O<X>(rho, T);
  return static_cast<float>(X(P1) / X(rho) + X(u));
}

}  // namespace

template <class X>
float internal::VFD2O(float T) {
  return saturated_property<X>(kVF, T);
}
template <class X>
float internal::VGD2O(float T) {
  return saturated_property<X>(kVG, T);
}
template <class X>
float internal::HFD2O(float T) {
  return saturated_property<X>(kHF, T);
}
template <class X>
float internal::HGD2O(float T) {
  return saturated_property<X>(kHG, T);
}

template float internal::VFD2O<internal::Checked>(float);
template float internal::VGD2O<internal::Checked>(float);
template float internal::HFD2O<internal::Checked>(float);
template float internal::HGD2O<internal::Checked>(float);
#if D2O_EXTENDED_HARDWARE
template float internal::VFD2O<internal::Plain>(float);
template float internal::VGD2O<internal::Plain>(float);
template float internal::HFD2O<internal::Plain>(float);
template float internal::HGD2O<internal::Plain>(float);
#endif

float VFD2O(float T) {
  return internal::VFD2O<internal::Checked>(T);
}
float VGD2O(float T) {
  return internal::VGD2O<internal::Checked>(T);
}
float HFD2O(float T) {
  return internal::HFD2O<internal::Checked>(T);
}
float HGD2O(float T) {
  return internal::HGD2O<internal::Checked>(T);
}

}  // namespace props
