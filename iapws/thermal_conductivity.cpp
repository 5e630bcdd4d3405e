// Thermal conductivity of heavy water, IAPWS R18-21, "Release on the IAPWS Formulation 2021 for
// the Thermal Conductivity of Heavy Water" (2021). Reduced variables Tbar = T / T*,
// rhobar = rho / rho* (T* = 643.847 K, rho* = 356 kg/m3), lambdabar = lambda / (1 mW/(m K));
// coefficient indices as in the release.
#include "iapws/thermal_conductivity.h"

#include <cmath>
#include <numbers>

#include "binary64/binary64.h"
#include "iapws/constants.h"
#include "iapws/dilute_gas.h"
#include "iapws/viscosity.h"

namespace formulation2017 {
namespace {

// Dilute gas: lambda0 = Tbar^0.5 (sum_{k=0..3} n_k Tbar^k) / (sum_{k=0..3} d_k Tbar^k), the
// numerator's and the denominator's coefficients of the release's dilute-gas table.
constexpr DiluteTerm dilute_terms[] = {
    {1.0, 0.10779213},          // k = 0
    {3.3620798, -0.034637234},  // k = 1
    {-1.0191198, 0.036603464},  // k = 2
    {2.8518117, 0.0091018912},  // k = 3
};

// Finite density: lambda1 = exp(rhobar sum_{i=0..4} sum_{j=0..5} L_ij (1/Tbar - 1)^i
// (rhobar - 1)^j); row i, column j.
constexpr double density_terms[5][6] = {
    {1.50933576, -0.65831078, 0.111174263, 0.140185152, -0.0656227722, 0.00785155213},  // i = 0
    {2.8414715, -2.9826577, 1.34357932, -0.599233641, 0.28116337, -0.0533292833},       // i = 1
    {4.86095723, -6.19784468, 2.20941867, 0.224691518, -0.322191265, 0.0596204654},     // i = 2
    {2.06156007, -3.48612456, 1.47962309, 0.625101458, -0.56123225, 0.0974446139},      // i = 3
    {-2.06105687, 0.416240028, 2.92524513, -2.81703583, 1.00551476, -0.127884416},      // i = 4
};

// Critical enhancement: lambda2 = Lambda rhobar cpbar Tbar / mubar Z(y), y = qD xi,
// cpbar = cp / R.
constexpr double amplitude = 175.987;           // Lambda
constexpr double qd = 1.0 / 0.36;               // 1/nm
constexpr double gas_constant_r = 0.415151994;  // R of the release, kJ/(kg K)
constexpr double smallest_y = 1.2e-7;           // below it, lambda2 = 0

}  // namespace

double thermal_conductivity_background(double T, double rho) {
  const double t = T / critical_temperature;
  const double lambda0 = dilute_gas_value(t, dilute_terms);
  if (rho == 0.0) return lambda0;
  const double r = rho / transport_reducing_density;
  const double x = 1.0 / t - 1.0, y = r - 1.0;
  double sum = 0.0, x_power = 1.0;
  for (const auto& row : density_terms) {
    // Horner in rhobar - 1 along the row.
    double inner = 0.0;
    for (int j = 5; j >= 0; --j) inner = inner * y + row[j];
    sum += x_power * inner;
    x_power *= x;
  }
  return lambda0 * binary64::exp(r * sum);
}

double thermal_conductivity_critical(double T, double rho, double cp, double cv, double mu,
                                     double xi) {
  const double y = qd * xi;
  if (!(y >= smallest_y)) return 0.0;
  const double r = rho / transport_reducing_density;
  const double inverse_kappa = cv / cp;
  // Z(y) = 2 / (pi y) [((1 - 1/kappa) arctan y + y / kappa) - (1 - exp(-1 / (1/y + y^2 /
  // (3 rhobar^2))))].
  const double z = 2.0 / (std::numbers::pi * y) *
                   ((1.0 - inverse_kappa) * binary64::atan(y) + inverse_kappa * y +
                    binary64::expm1(-y / (1.0 + y * y * y / (3.0 * r * r))));
  return amplitude * r * (cp / gas_constant_r) * (T / critical_temperature) / mu * z;
}

}  // namespace formulation2017
