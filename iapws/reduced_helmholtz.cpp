// Reduced Helmholtz energy of heavy water, IAPWS Formulation 2017.
//
// Coefficients: IAPWS R16-17(2018), "Revised Release on the IAPWS Formulation 2017 for the
// Thermodynamic Properties of Heavy Water", ideal-gas and residual coefficient tables (the
// equation of Herrig, Thol, Harvey and Lemmon, J. Phys. Chem. Ref. Data 47, 043102 (2018)).
// Numbers are written as in the release (0.122082060e-1 = 0.122082060 x 10^-1), term numbers i
// as in the release. All quantities here are dimensionless.
#include "iapws/reduced_helmholtz.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "binary64/binary64.h"
#include "iapws/constants.h"

namespace formulation2017 {
namespace {

// Ideal-gas part: phi0 = ln(delta) + a1 + a2 tau + (c0 - 1) ln(tau)
//                        + sum_{i=1..4} v_i ln(1 - exp(-u_i tau / Tc)).
constexpr double a1 = -8.67099402264600;
constexpr double a2 = 6.96033578458778;
constexpr double c0_minus_1 = 3.0;

struct EinsteinTerm {
  double v, u;  // coefficient v_i; characteristic temperature u_i, K
};
constexpr EinsteinTerm einstein_terms[] = {
    {0.10633e-1, 308.0},  // i = 1
    {0.99787, 1695.0},    // i = 2
    {0.21483e1, 3949.0},  // i = 3
    {0.3549, 10317.0},    // i = 4
};

// Residual part, i = 1..6: n delta^d tau^t.
struct PolyTerm {
  double n, t;
  int d;
};
constexpr PolyTerm poly_terms[] = {
    {0.122082060e-1, 1.0000, 4},   // i = 1
    {0.296956870e1, 0.6555, 1},    // i = 2
    {-0.379004540e1, 0.9369, 1},   // i = 3
    {0.941089600, 0.5610, 2},      // i = 4
    {-0.922466250, 0.7017, 2},     // i = 5
    {-0.139604190e-1, 1.0672, 3},  // i = 6
};

// Residual part, i = 7..12: n delta^d tau^t exp(-delta^l).
struct ExpTerm {
  double n, t;
  int d, l;
};
constexpr ExpTerm exp_terms[] = {
    {-0.125203570, 3.9515, 1, 1},     // i = 7
    {-0.555391500e1, 4.6000, 1, 2},   // i = 8
    {-0.493009740e1, 5.1590, 3, 2},   // i = 9
    {-0.359470240e-1, 0.2000, 2, 1},  // i = 10
    {-0.936172870e1, 5.4644, 2, 2},   // i = 11
    {-0.691835150, 2.3660, 1, 2},     // i = 12
};

// Residual part, i = 13..24:
// n delta^d tau^t exp(-eta (delta - epsilon)^2 - beta (tau - gamma)^2).
struct GaussTerm {
  double n, t;
  int d;
  double eta, beta, gamma, epsilon;
};
constexpr GaussTerm gauss_terms[] = {
    {-0.456110600e-1, 3.4553, 1, 0.6014, 0.4200, 1.5414, 1.8663},  // i = 13
    {-0.224513300e1, 1.4150, 3, 1.4723, 2.4318, 1.3794, 0.2895},   // i = 14
    {0.860006070e1, 1.5745, 1, 1.5305, 1.2888, 1.7385, 0.5803},    // i = 15
    {-0.248410420e1, 3.4540, 3, 2.4297, 8.2710, 1.3045, 0.2236},   // i = 16
    {0.164476900e2, 3.8106, 1, 1.3086, 0.3673, 2.7242, 0.6815},    // i = 17
    {0.270393360e1, 4.8950, 1, 1.3528, 0.9504, 3.5321, 0.9495},    // i = 18
    {0.375637470e2, 1.4300, 2, 3.4456, 7.8318, 2.4552, 1.1158},    // i = 19
    {-0.177607760e1, 1.5870, 2, 1.2645, 3.3281, 0.8319, 0.1607},   // i = 20
    {0.220924640e1, 3.7900, 2, 2.5547, 7.1753, 1.3500, 0.4144},    // i = 21
    {0.519652000e1, 2.6200, 1, 1.2148, 0.9465, 2.5617, 0.9683},    // i = 22
    {0.421097400, 1.9000, 1, 18.738, 1177.0, 1.0491, 0.9488},      // i = 23
    {-0.391921100, 4.3200, 1, 18.677, 1167.0, 1.0486, 0.9487},     // i = 24
};

static_assert(std::size(poly_terms) + std::size(exp_terms) + std::size(gauss_terms) ==
              residual_term_count);
static_assert(std::size(einstein_terms) == einstein_term_count);

// Adds n * A * B of one term, with A and its delta derivatives given through the logarithmic
// derivative g = A'/A and the second-derivative factor h = A''/A.
void add_term(Derivatives& sum, double nA, double g, double h, double b, double b_t, double b_tt) {
  sum.phi += nA * b;
  sum.d += nA * g * b;
  sum.dd += nA * h * b;
  sum.t += nA * b_t;
  sum.tt += nA * b_tt;
  sum.dt += nA * g * b_t;
}

// Calls set(k, B, dB/dtau, d2B/dtau2) for every term k with its temperature factor B at
// factors.tau.
template <class Set>
void for_each_temperature_factor(const TemperatureFactors& factors, Set set) {
  const double tau = factors.tau;
  const std::array<double, residual_term_count>& b = factors.b;
  int k = 0;
  // tau^t, with d/dtau = t/tau times it.
  auto set_power = [&](double t) {
    set(k, b[k], b[k] * t / tau, b[k] * t * (t - 1.0) / (tau * tau));
    ++k;
  };
  for (const PolyTerm& p : poly_terms) set_power(p.t);
  for (const ExpTerm& e : exp_terms) set_power(e.t);
  for (const GaussTerm& g : gauss_terms) {
    const double lt = g.t / tau - 2.0 * g.beta * (tau - g.gamma);  // (dB/dtau) / B
    set(k, b[k], b[k] * lt, b[k] * (lt * lt - g.t / (tau * tau) - 2.0 * g.beta));
    ++k;
  }
}

// The same with 1 / tau and 1 / tau^2 multiplied in place of the quotients.
template <class Set>
void for_each_temperature_factor_by_reciprocal(const TemperatureFactors& factors, Set set) {
  const double tau = factors.tau, inv = 1.0 / tau, inv2 = inv * inv;
  const std::array<double, residual_term_count>& b = factors.b;
  int k = 0;
  auto set_power = [&](double t) {
    set(k, b[k], b[k] * t * inv, b[k] * t * (t - 1.0) * inv2);
    ++k;
  };
  for (const PolyTerm& p : poly_terms) set_power(p.t);
  for (const ExpTerm& e : exp_terms) set_power(e.t);
  for (const GaussTerm& g : gauss_terms) {
    const double lt = g.t * inv - 2.0 * g.beta * (tau - g.gamma);
    set(k, b[k], b[k] * lt, b[k] * (lt * lt - g.t * inv2 - 2.0 * g.beta));
    ++k;
  }
}

// Calls add(k, nA, g, h) for every term k with n A(delta), the logarithmic derivative
// g = A'/A and h = A''/A of its density factor.
template <class Add>
void for_each_density_factor(double delta, Add add) {
  const double inv = 1.0 / delta;
  const double inv2 = inv * inv;
  const double power[5] = {1.0, delta, delta * delta, delta * delta * delta,
                           delta * delta * delta * delta};  // delta^d, d = 0..4
  const double exp_delta[3] = {0.0, binary64::exp(-delta), binary64::exp(-power[2])};  // by l
  std::array<double, std::size(gauss_terms)> gauss;  // the Gaussian factors, before the arithmetic
  for (std::size_t j = 0; j < std::size(gauss_terms); ++j) {
    const double x = delta - gauss_terms[j].epsilon;
    gauss[j] = binary64::exp(-gauss_terms[j].eta * x * x);
  }
  int k = 0;
  for (const PolyTerm& p : poly_terms) {
    add(k++, p.n * power[p.d], p.d * inv, p.d * (p.d - 1) * inv2);
  }
  for (const ExpTerm& e : exp_terms) {
    const double dl = power[e.l];
    const double q = e.d - e.l * dl;  // delta A'/A
    add(k++, e.n * power[e.d] * exp_delta[e.l], q * inv, (q * (q - 1.0) - e.l * e.l * dl) * inv2);
  }
  for (std::size_t j = 0; j < std::size(gauss_terms); ++j) {
    const GaussTerm& s = gauss_terms[j];
    const double x = delta - s.epsilon;
    const double g = s.d * inv - 2.0 * s.eta * x;
    add(k++, s.n * power[s.d] * gauss[j], g, g * g - s.d * inv2 - 2.0 * s.eta);
  }
}

// The series of the nearby evaluation and their bounds. exp(y) - 1 = y + y^2/2 + y^3/6 + y^4/24
// + R, |R| <= |y|^5 / 120 / (1 - |y| / 6): below 8.4e-18 < 2^-56 for |y| <= 1e-3, relative to
// exp(y) >= 0.999 too; y + y^2/2 alone leaves |R| <= |y|^3 / 6 / (1 - |y| / 4), below 1.1e-17 <
// 2^-56 for |y| <= 4e-6 (the usual change over a search's last step). ln(1 + e) = e - e^2/2 +
// e^3/3 - e^4/4 + R, |R| <= |e|^5 / (5 (1 - |e|)): relative to |ln(1 + e)| >= |e| (1 - |e| / 2),
// below 1.3e-18 for |e| <= 5e-5 (where the powers' changes t ln(1 + e), t <= 5.5, lie within the
// first bound). Their own roundings are those of their last operation and, relative to 1 + y, of
// order eps |y|.
constexpr double series_exponent_bound = 1e-3, short_series_exponent_bound = 4e-6,
                 series_ratio_bound = 5e-5;

double expm1_series(double y) {
  return y * (1.0 + y * (0.5 + y * (1.0 / 6.0 + y * (1.0 / 24.0))));
}

double log1p_series(double e) {
  return e * (1.0 - e * (0.5 - e * (1.0 / 3.0 - e * 0.25)));
}

// b0 exp(y) by the series where |y| is within its bound, else exp(exponent()) directly.
template <class Exponent>
double times_exp(double b0, double y, Exponent exponent) {
  return std::abs(y) <= series_exponent_bound ? b0 + b0 * expm1_series(y)
                                              : binary64::exp(exponent());
}

// The temperature exponent of every residual term: t ln(tau) - beta (tau - gamma)^2, beta and
// gamma zero for the terms without a Gaussian.
struct TemperatureExponents {
  std::array<double, residual_term_count> t, beta, gamma;
};
constexpr TemperatureExponents temperature_exponents = [] {
  TemperatureExponents e{};
  int k = 0;
  for (const PolyTerm& p : poly_terms) e.t[k++] = p.t;
  for (const ExpTerm& x : exp_terms) e.t[k++] = x.t;
  for (const GaussTerm& g : gauss_terms) {
    e.t[k] = g.t;
    e.beta[k] = g.beta;
    e.gamma[k++] = g.gamma;
  }
  return e;
}();

double einstein_b(const EinsteinTerm& e) {
  return e.u / critical_temperature;
}

// phi0 without its Einstein terms, and its derivatives.
Derivatives ideal_part_without_einstein_terms(double delta, double tau, double log_tau) {
  return {binary64::log(delta) + a1 + a2 * tau + c0_minus_1 * log_tau,
          1.0 / delta,
          -1.0 / (delta * delta),
          a2 + c0_minus_1 / tau,
          -c0_minus_1 / (tau * tau),
          0.0};
}

// phi0 and its derivatives with exp(b_i tau) - 1 of the Einstein terms given.
Derivatives ideal_part_from(double delta, double tau, double log_tau,
                            const std::array<double, einstein_term_count>& exp_b_tau_minus_1) {
  Derivatives r = ideal_part_without_einstein_terms(delta, tau, log_tau);
  for (int i = 0; i < einstein_term_count; ++i) {
    const EinsteinTerm& e = einstein_terms[i];
    const double b = einstein_b(e), em1 = exp_b_tau_minus_1[i];
    // ln(1 - exp(-b tau)) = ln(exp(b tau) - 1) - b tau
    r.phi += e.v * (binary64::log(em1) - b * tau);
    r.t += e.v * b / em1;
    r.tt -= e.v * b * b * (em1 + 1.0) / (em1 * em1);
  }
  return r;
}

}  // namespace

TemperatureFactors nearby_temperature_factors(const TemperatureFactors& near, double tau) {
  const double h = tau - near.tau, e = h / near.tau;
  if (!(std::abs(e) <= series_ratio_bound)) return temperature_factors(tau, binary64::log(tau));
  const double log_ratio = log1p_series(e);  // ln(tau / tau0)
  TemperatureFactors f;
  f.tau = tau;
  f.log_tau = near.log_tau + log_ratio;
  // The changes of the exponents, (tau - gamma)^2 - (tau0 - gamma)^2 = h (2 (tau0 - gamma) + h),
  // then each factor by the shortest series whose bound holds for all.
  const TemperatureExponents& x = temperature_exponents;
  std::array<double, residual_term_count> y;
  bool short_series = true, series = true;  // false for NaN too
  for (int k = 0; k < residual_term_count; ++k) {
    y[k] = x.t[k] * log_ratio - x.beta[k] * h * (2.0 * (near.tau - x.gamma[k]) + h);
    short_series &= std::abs(y[k]) <= short_series_exponent_bound;
    series &= std::abs(y[k]) <= series_exponent_bound;
  }
  if (short_series) {
    for (int k = 0; k < residual_term_count; ++k)
      f.b[k] = near.b[k] + near.b[k] * (y[k] * (1.0 + 0.5 * y[k]));
    return f;
  }
  for (int k = 0; k < residual_term_count; ++k) f.b[k] = near.b[k] + near.b[k] * expm1_series(y[k]);
  if (!series) {
    // The terms beyond the bound (the narrow Gaussians far from their gamma) directly.
    for (int k = 0; k < residual_term_count; ++k) {
      if (!(std::abs(y[k]) <= series_exponent_bound))
        f.b[k] =
            binary64::exp(x.t[k] * f.log_tau - x.beta[k] * (tau - x.gamma[k]) * (tau - x.gamma[k]));
    }
  }
  return f;
}

IdealFactors ideal_factors(double tau) {
  IdealFactors f{tau, {}};
  for (int i = 0; i < einstein_term_count; ++i)
    f.exp_b_tau[i] = binary64::exp(einstein_b(einstein_terms[i]) * tau);
  return f;
}

IdealFactors nearby_ideal_factors(const IdealFactors& near, double tau) {
  IdealFactors f{tau, {}};
  for (int i = 0; i < einstein_term_count; ++i) {
    const double b = einstein_b(einstein_terms[i]);
    f.exp_b_tau[i] = times_exp(near.exp_b_tau[i], b * (tau - near.tau), [&] { return b * tau; });
  }
  return f;
}

Derivatives ideal_part(double delta, double log_tau, const IdealFactors& factors) {
  // ln(1 - z), z = exp(-b tau) <= 3e-6 (the last term from 810 K down), by -z - z^2/2 - z^3/3:
  // the rest, below z^4 / (4 (1 - z)), is below 6.8e-18 < 2^-56 relative to |ln(1 - z)| >= z.
  constexpr double small_z = 3e-6;
  const double tau = factors.tau;
  Derivatives r = ideal_part_without_einstein_terms(delta, tau, log_tau);
  for (int i = 0; i < einstein_term_count; ++i) {
    const EinsteinTerm& e = einstein_terms[i];
    const double b = einstein_b(e), x = factors.exp_b_tau[i], em1 = x - 1.0, inv = 1.0 / em1;
    const double z = 1.0 / x;
    r.phi += e.v * (z <= small_z ? -z * (1.0 + z * (0.5 + z * (1.0 / 3.0)))
                                 : binary64::log(em1) - b * tau);
    r.t += e.v * b * inv;
    r.tt -= e.v * b * b * x * inv * inv;
  }
  return r;
}

TemperatureFactors temperature_factors(double tau, double log_tau) {
  TemperatureFactors f;
  f.tau = tau;
  f.log_tau = log_tau;
  int k = 0;
  // tau^t = exp(t ln tau).
  for (const PolyTerm& p : poly_terms) f.b[k++] = binary64::exp(p.t * log_tau);
  for (const ExpTerm& e : exp_terms) f.b[k++] = binary64::exp(e.t * log_tau);
  for (const GaussTerm& g : gauss_terms)
    f.b[k++] = binary64::exp(g.t * log_tau - g.beta * (tau - g.gamma) * (tau - g.gamma));
  return f;
}

Derivatives ideal_part(double delta, double tau) {
  return ideal_part(delta, tau, binary64::log(tau));
}

Derivatives ideal_part(double delta, double tau, double log_tau) {
  std::array<double, einstein_term_count> em1;
  for (int i = 0; i < einstein_term_count; ++i)
    em1[i] = binary64::expm1(einstein_b(einstein_terms[i]) * tau);
  return ideal_part_from(delta, tau, log_tau, em1);
}

ResidualIsotherm::ResidualIsotherm(double tau) : tau_(tau), log_tau_(binary64::log(tau)) {
  for_each_temperature_factor(temperature_factors(tau, log_tau_),
                              [&](int k, double b, double b_t, double b_tt) {
                                b_[k] = b;
                                b_t_[k] = b_t;
                                b_tt_[k] = b_tt;
                              });
}

Derivatives ResidualIsotherm::at(double delta) const {
  Derivatives r{0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  for_each_density_factor(delta, [&](int k, double nA, double g, double h) {
    add_term(r, nA, g, h, b_[k], b_t_[k], b_tt_[k]);
  });
  return r;
}

Derivatives residual_point(double delta, double tau, double log_tau) {
  Derivatives r{0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  const double inv = 1.0 / delta, inv2 = inv * inv;
  const double inv_tau = 1.0 / tau, inv_tau2 = inv_tau * inv_tau;
  const double power[5] = {1.0, delta, delta * delta, delta * delta * delta,
                           delta * delta * delta * delta};
  const double exp_delta[3] = {0.0, binary64::exp(-delta), binary64::exp(-power[2])};
  auto add = [&](double nAB, double g, double h, double lt, double ltt) {
    add_term(r, nAB, g, h, 1.0, lt, ltt);
  };
  for (const PolyTerm& p : poly_terms) {
    add(p.n * power[p.d] * binary64::exp(p.t * log_tau), p.d * inv, p.d * (p.d - 1) * inv2,
        p.t * inv_tau, p.t * (p.t - 1.0) * inv_tau2);
  }
  for (const ExpTerm& e : exp_terms) {
    const double dl = power[e.l];
    const double q = e.d - e.l * dl;
    add(e.n * power[e.d] * exp_delta[e.l] * binary64::exp(e.t * log_tau), q * inv,
        (q * (q - 1.0) - e.l * e.l * dl) * inv2, e.t * inv_tau, e.t * (e.t - 1.0) * inv_tau2);
  }
  for (const GaussTerm& s : gauss_terms) {
    const double x = delta - s.epsilon, y = tau - s.gamma;
    const double g = s.d * inv - 2.0 * s.eta * x;
    const double lt = s.t * inv_tau - 2.0 * s.beta * y;
    add(s.n * power[s.d] * binary64::exp(s.t * log_tau - s.beta * y * y - s.eta * x * x), g,
        g * g - s.d * inv2 - 2.0 * s.eta, lt, lt * lt - s.t * inv_tau2 - 2.0 * s.beta);
  }
  return r;
}

ResidualIsotherm::DensityDerivatives ResidualIsotherm::density_derivatives(double delta) const {
  DensityDerivatives r{0.0, 0.0};
  for_each_density_factor(delta, [&](int k, double nA, double g, double h) {
    const double nAB = nA * b_[k];
    r.d += nAB * g;
    r.dd += nAB * h;
  });
  return r;
}

double ResidualIsotherm::zero_density_slope() const {
  // Only the terms linear in delta keep a slope at zero density: n times their density factor's
  // value there (1, or the Gaussian's exp(-eta epsilon^2)).
  static const std::array<double, residual_term_count> weights = [] {
    std::array<double, residual_term_count> w{};
    int k = 0;
    for (const PolyTerm& p : poly_terms) w[k++] = p.d == 1 ? p.n : 0.0;
    for (const ExpTerm& e : exp_terms) w[k++] = e.d == 1 ? e.n : 0.0;
    for (const GaussTerm& g : gauss_terms)
      w[k++] = g.d == 1 ? g.n * binary64::exp(-g.eta * g.epsilon * g.epsilon) : 0.0;
    return w;
  }();
  double sum = 0.0;
  for (int k = 0; k < residual_term_count; ++k) sum += weights[k] * b_[k];
  return sum;
}

TemperatureDerivatives ideal_temperature_derivatives(double tau) {
  return ideal_temperature_derivatives(ideal_factors(tau));
}

TemperatureDerivatives ideal_temperature_derivatives(const IdealFactors& factors) {
  const double tau = factors.tau;
  const double inv = 1.0 / tau;
  TemperatureDerivatives r{a2 + c0_minus_1 * inv, -c0_minus_1 * inv * inv,
                           2.0 * c0_minus_1 * inv * inv * inv,
                           -6.0 * c0_minus_1 * inv * inv * inv * inv};
  for (int i = 0; i < einstein_term_count; ++i) {
    const EinsteinTerm& e = einstein_terms[i];
    const double b = einstein_b(e);
    // exp(b tau) - 1 with b tau above 0.37 in the range: exp loses at most two bits to the
    // subtraction, enough for the steps of a search.
    const double x = factors.exp_b_tau[i], f = b / (x - 1.0);  // b / (exp(b tau) - 1)
    const double vf2x = e.v * f * f * x;
    r.t += e.v * f;
    r.tt -= vf2x;
    r.ttt += vf2x * f * (x + 1.0);
    r.tttt -= vf2x * f * f * (x * x + 4.0 * x + 1.0);
  }
  return r;
}

ResidualIsochore::ResidualIsochore(double delta) {
  for_each_density_factor(delta, [&](int k, double nA, double g, double h) {
    a_[k] = nA;
    g_[k] = g;
    h_[k] = h;
  });
}

Derivatives ResidualIsochore::at(double tau, double log_tau) const {
  return at(temperature_factors(tau, log_tau));
}

Derivatives ResidualIsochore::at(const TemperatureFactors& factors) const {
  Derivatives r{0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  for_each_temperature_factor(factors, [&](int k, double b, double b_t, double b_tt) {
    add_term(r, a_[k], g_[k], h_[k], b, b_t, b_tt);
  });
  return r;
}

Derivatives ResidualIsochore::at_by_reciprocal(const TemperatureFactors& factors) const {
  Derivatives r{0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  for_each_temperature_factor_by_reciprocal(factors, [&](int k, double b, double b_t, double b_tt) {
    add_term(r, a_[k], g_[k], h_[k], b, b_t, b_tt);
  });
  return r;
}

TemperatureDerivatives ResidualIsochore::temperature_derivatives(
    const TemperatureFactors& factors) const {
  // The powers' falling factorials t (t - 1) ... (t - n + 1), tau^n times their n-th derivative
  // over B: their sums times 1 / tau^n at the end.
  constexpr int power_count = std::size(poly_terms) + std::size(exp_terms);
  struct FallingFactorials {
    std::array<double, power_count> f1, f2, f3, f4;
  };
  static constexpr FallingFactorials falling = [] {
    FallingFactorials f{};
    int k = 0;
    auto set = [&](double t) {
      f.f1[k] = t;
      f.f2[k] = t * (t - 1.0);
      f.f3[k] = f.f2[k] * (t - 2.0);
      f.f4[k] = f.f3[k] * (t - 3.0);
      ++k;
    };
    for (const PolyTerm& p : poly_terms) set(p.t);
    for (const ExpTerm& e : exp_terms) set(e.t);
    return f;
  }();
  const double tau = factors.tau;
  const std::array<double, residual_term_count>& b = factors.b;
  const double inv = 1.0 / tau, inv2 = inv * inv, inv3 = inv2 * inv, inv4 = inv2 * inv2;
  TemperatureDerivatives powers{0.0, 0.0, 0.0, 0.0};
  for (int k = 0; k < power_count; ++k) {
    const double aB = a_[k] * b[k];
    powers.t += aB * falling.f1[k];
    powers.tt += aB * falling.f2[k];
    powers.ttt += aB * falling.f3[k];
    powers.tttt += aB * falling.f4[k];
  }
  TemperatureDerivatives r{powers.t * inv, powers.tt * inv2, powers.ttt * inv3, powers.tttt * inv4};
  // The Gaussians' from the derivatives l1 to l4 of their ln B, as for_each_temperature_factor.
  int k = power_count;
  for (const GaussTerm& g : gauss_terms) {
    const double l1 = g.t * inv - 2.0 * g.beta * (tau - g.gamma), l2 = -g.t * inv2 - 2.0 * g.beta,
                 l3 = 2.0 * g.t * inv3, l4 = -6.0 * g.t * inv4;
    const double aB = a_[k] * b[k], l1_2 = l1 * l1;
    ++k;
    r.t += aB * l1;
    r.tt += aB * (l1_2 + l2);
    r.ttt += aB * (l1_2 * l1 + 3.0 * l1 * l2 + l3);
    r.tttt += aB * (l1_2 * l1_2 + 6.0 * l1_2 * l2 + 3.0 * l2 * l2 + 4.0 * l1 * l3 + l4);
  }
  return r;
}

}  // namespace formulation2017
