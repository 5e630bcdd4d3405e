// Viscosity of heavy water, IAPWS R17-20, "Release on the IAPWS Formulation 2020 for the
// Viscosity of Heavy Water" (2020). Reduced variables Tbar = T / T*, rhobar = rho / rho*, and
// mubar = mu / (1 uPa s); coefficient indices as in the release.
#include "iapws/viscosity.h"

#include <cmath>

#include "binary64/binary64.h"
#include "iapws/constants.h"
#include "iapws/dilute_gas.h"

namespace formulation2017 {
namespace {

// Dilute gas: mu0 = Tbar^0.5 sum_{i=0..4} A_i Tbar^i / sum_{i=0..4} B_i Tbar^i, rows {A_i, B_i}.
constexpr DiluteTerm dilute_terms[] = {
    {0.889754, 0.79637},     // i = 0
    {61.22217, 2.38127},     // i = 1
    {-44.8866, -0.33463},    // i = 2
    {111.5812, 2.669},       // i = 3
    {3.547412, 2.11366e-4},  // i = 4
};

// Finite density: mu1 = exp(rhobar sum H_ij (1/Tbar - 1)^i (rhobar - 1)^j).
struct DensityTerm {
  int i, j;
  double h;  // H_ij
};
constexpr DensityTerm density_terms[] = {
    {0, 0, 0.510953},   {2, 0, -0.558947},  {3, 0, -2.718820},  {4, 0, 0.480990},
    {5, 0, 2.404510},   {6, 0, -1.824320},  {0, 1, 0.275847},   {1, 1, 0.762957},
    {3, 1, 1.760340},   {4, 1, 0.0819086},  {6, 1, 1.417750},   {0, 2, -0.228148},
    {1, 2, -0.321497},  {5, 2, -2.302500},  {0, 3, 0.0661035},  {1, 3, 0.0449393},
    {2, 3, 1.466670},   {5, 3, 0.938984},   {6, 3, -0.108354},  {0, 4, -0.00481265},
    {2, 4, -1.545710},  {3, 4, -0.0570938}, {5, 4, -0.0753783}, {2, 5, 0.553080},
    {2, 6, -0.0650201},
};
constexpr int max_power = 6;

// Critical term: mu2 = exp(x_mu Y(qC xi, qD xi)).
constexpr double x_mu = 0.068;
constexpr double qc = 1.0 / 1.9;  // 1/nm
constexpr double qd = 1.0 / 0.4;  // 1/nm
// Up to this xi (nm) Y is taken from its expansion in small xi, where the closed form loses its
// digits to cancellation.
constexpr double small_xi = 0.03021806692;

// Y for xi > small_xi, with psi = arccos((1 + qD^2 xi^2)^-1/2) = arctan(qD xi) and its sines
// and half-angle tangent written algebraically in z = qD xi: sin psi = z / r, sin 2psi = 2z / r^2,
// sin 3psi = sin psi (3 - 4 sin^2 psi), tan(psi/2) = z / (r + 1), r = (1 + z^2)^1/2.
double y_closed_form(double xi) {
  const double c = qc * xi, z = qd * xi;
  const double r2 = 1.0 + z * z, r = std::sqrt(r2);
  const double psi = binary64::atan(z);
  const double sin_psi = z / r, sin_2psi = 2.0 * z / r2;
  const double sin_3psi = sin_psi * (3.0 - 4.0 * (z * z / r2));
  const double w = std::sqrt(std::abs((c - 1.0) / (c + 1.0))) * (z / (r + 1.0));
  const double l =
      c > 1.0 ? binary64::log((1.0 + w) / (1.0 - w)) : 2.0 * binary64::atan(std::abs(w));
  const double a = std::abs(c * c - 1.0);
  return sin_3psi / 12.0 - sin_2psi / (4.0 * c) + (1.0 - 1.25 * c * c) / (c * c) * sin_psi -
         ((1.0 - 1.5 * c * c) * psi - a * std::sqrt(a) * l) / (c * c * c);
}

}  // namespace

double viscosity_background(double T, double rho) {
  const double t = T / critical_temperature;
  const double mu0 = dilute_gas_value(t, dilute_terms);
  if (rho == 0.0) return mu0;
  const double r = rho / transport_reducing_density;
  double x[max_power + 1], y[max_power + 1];  // powers of 1/Tbar - 1 and of rhobar - 1
  x[0] = y[0] = 1.0;
  for (int k = 1; k <= max_power; ++k) {
    x[k] = x[k - 1] * (1.0 / t - 1.0);
    y[k] = y[k - 1] * (r - 1.0);
  }
  double sum = 0.0;
  for (const DensityTerm& term : density_terms) sum += term.h * x[term.i] * y[term.j];
  return mu0 * binary64::exp(r * sum);
}

double viscosity_critical_factor(double xi) {
  if (xi <= 0.0) return 1.0;
  const double c = qc * xi, d = qd * xi;
  const double y = xi <= small_xi
                       ? 0.2 * c * (d * d) * (d * d) * d * (1.0 - c + c * c - 765.0 / 504.0 * d * d)
                       : y_closed_form(xi);
  return binary64::exp(x_mu * y);
}

}  // namespace formulation2017
