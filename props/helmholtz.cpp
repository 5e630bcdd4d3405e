// a(rho, T) = psi0(T) + R T [ln rho + rho Q(rho, tau)], rho in g/cm3, tau = 1000/T, with
// Q = (tau - 1.553) sum_j (tau - tau_a)^(j-2) [sum_i A(i,j) (rho - rho_a)^(i-1)
//                                             + e^(-4.3 rho) (A(9,j) + A(10,j) rho)].
// Units: kg/m3 and K in, kJ/kg out. The coefficients are the published decimals rounded to
// 32-bit floats and widened to 64 bits. Each step is carried in extended precision and every
// named quantity is rounded to a 64-bit float when it is formed.
#include "props/helmholtz.h"

#include <array>
#include <utility>

#include "extended/conditions.h"
#include "props/arithmetic.h"
#include "props/internal.h"
#include "props/routines.h"

namespace props {
namespace {

using console::int_pow;
using internal::checked_exp_double;
using internal::checked_log;

// Density coefficients A(i, j), stored column by column: kA[j - 1][i - 1]. Rows 1 to 8 multiply
// (rho - rho_a)^(i-1); rows 9 and 10 belong to the exponential term. Columns 3 to 7 have no
// rows 5 to 8. Kept as the floats they are: a step with a float factor is shorter in software.
constexpr float kA[7][10] = {
    {73.13849f, -285.20416f, 535.7166f, -649.81f, 574.6328f, -387.92157f, 206.34569f, -79.89429f,
     -996.3617f, -766.2729f},
    {24.741083f, -105.57317f, 200.87303f, -235.18776f, 224.56976f, -40.099243f, 128.77155f,
     -28.40908f, -1389.0801f, -1672.097f},
    {11.647757f, -42.518204f, 72.455414f, -82.55391f, 0.0f, 0.0f, 0.0f, 0.0f, -267.85483f,
     -998.64984f},
    {2.6656663f, -9.196576f, 15.130969f, -7.2486095f, 0.0f, 0.0f, 0.0f, 0.0f, -46.839043f,
     -227.34793f},
    {-6.7340827f, 24.03602f, -41.0808f, 45.39111f, 0.0f, 0.0f, 0.0f, 0.0f, 139.2166f, 566.0231f},
    {-5.2480297f, 18.526907f, -31.423973f, 26.432089f, 0.0f, 0.0f, 0.0f, 0.0f, 96.31412f,
     453.20282f},
    {-1.1758344f, 4.1381645f, -6.558422f, 4.757746f, 0.0f, 0.0f, 0.0f, 0.0f, 19.391844f, 103.5682f},
};

constexpr float A(int i, int j) {
  return kA[j - 1][i - 1];
}

// Coefficients B(k) of the temperature part, t = T/1000: 1, t, t^2, t^3, t^4, t^5, ln T, t ln T.
constexpr double kB[8] = {1866.73f,  4661.9f,  64.605f,  -284.8833f,
                          100.1333f, -13.135f, 0.32684f, -1211.253f};

constexpr double B(int k) {
  return kB[k - 1];
}

#if defined(__GNUC__) || defined(__clang__)
#define AD2O_UNROLL _Pragma("GCC unroll 8")
#else
#define AD2O_UNROLL
#endif

// Fixed numbers of the formula, 64-bit.
constexpr double kThousand = 1000.0;
constexpr double kDensityToGramsPerCm3 = 0.001;  // kg/m3 to g/cm3
constexpr double kTauA1 = 1.553;                 // tau_a of column 1, also in (tau - 1.553)
constexpr double kRhoA1 = 0.7;
constexpr double kTauA = 2.53;  // tau_a and rho_a of columns 2 to 7
constexpr double kRhoA = 1.1;
constexpr double kDecay = 4.3;  // E, cm3/g

// Conditions not known: the computation of a temperature part did not end (or was of a NaN).
constexpr unsigned kConditionsUnknown = ~0u;

// The temperature part psi0, kJ/kg, for one temperature (0 at start), with the factors that
// depend on T alone too.
struct TemperaturePart {
  double T = 0.0;
  double psi0 = 0.0;
  // The factors (tau - tau_a)^(j-2) of columns j = 1 to 7 (index j).
  std::array<double, 8> tau_power{};
  double tau = 0.0;  // 1000/T
  // The conditions its computation raised (kConditionsUnknown if not known).
  unsigned raised = kConditionsUnknown;
};

// The temperature parts of the last two temperatures: latest, that of the last call, and the
// one before it. The density solver calls AD2O many times at one T, and the caloric routines'
// difference quotients at T + dT and T in turn, so that a table row needs two temperatures.
struct TemperatureParts {
  TemperaturePart latest;
  TemperaturePart before;
};

thread_local TemperatureParts memory;

// psi0(T) = B1 + B2 t + ... + B6 t^5 + B7 ln T + B8 t ln T, summed from the highest power down.
template <class X>
double temperature_part(double T) {
  const double t = static_cast<double>(X(T) / X(kThousand));
  extended::Powers t_power;
  X::template powers_to_double<5>(t, t_power);
  double psi0 = 0.0;
  for (int k = 6; k >= 2; --k) psi0 = X::multiply_add_to_double(t_power[k - 1], B(k), psi0);
  const double L = static_cast<double>(checked_log(X(T)));
  return static_cast<double>(((X(t) * X(B(8)) * X(L) + X(B(1))) + X(L) * X(B(7))) + X(psi0));
}

// The temperature part at T, left as memory.latest, and 1000/T: the temperature's steps of AD2O.
template <class X>
double temperature_part_at(double T) {
  TemperaturePart& part = memory.latest;
  // A call at the temperature before the latest answers from its part, which observes what
  // computing it again would: the part is a function of T alone, for its computation looks at
  // the pending conditions only where it stops (the logarithm of a T not above 0), and then it
  // has not ended and its conditions are not known; and the conditions it raised are raised
  // again, which leaves the pending ones as its operations would, a condition being a sticky
  // bit. At the latest temperature the part is reused as it stands, whatever its conditions.
  if (T != part.T && T == memory.before.T && memory.before.raised != kConditionsUnknown) {
    std::swap(memory.latest, memory.before);
    if (part.raised != 0) extended::raise(part.raised);
  }
  // 1000/T raises no condition for |T| >= 2^-1000 (its double is below 2^1010), so that at a
  // remembered temperature the remembered quotient stands for it; a T near 0 divides each time.
  const bool same_quotient = T == part.T && !(__builtin_fabs(T) < 0x1p-1000);
  const double tau = same_quotient ? part.tau : static_cast<double>(X(kThousand) / X(T));
  if (T != part.T) {
    ++internal::counters.ad2o_temperature_parts;
    memory.before = part;
    // On the checked path, for a T above 0, the pending conditions are set aside while the part
    // is computed (it does not look at them) and raised again after it, so that those pending
    // then are the ones it raised alone.
    const bool set_aside = !internal::kIsPlain<X> && T > 0.0;
    const unsigned set_aside_conditions = set_aside ? extended::take() : 0u;
    part.T = T;
    part.tau = tau;
    part.raised = kConditionsUnknown;
    part.psi0 = temperature_part<X>(T);
    // j = 1: the reciprocal of tau - 1.553; j = 2: exactly 1; j = 3 to 7: (tau - 2.53)^(j-2).
    part.tau_power[1] = static_cast<double>(int_pow(X(X::subtract_to_double(tau, kTauA1)), -1));
    part.tau_power[2] = 1.0;
    extended::Powers power;
    X::template powers_to_double<5>(X::subtract_to_double(tau, kTauA), power);
    for (int j = 3; j <= 7; ++j) part.tau_power[j] = power[j - 2];
    // On the plain path a row stands only if nothing was raised.
    if (internal::kIsPlain<X>) {
      part.raised = 0;
    } else if (set_aside) {
      part.raised = extended::pending();
      if (set_aside_conditions != 0) extended::raise(set_aside_conditions);
    }
  }
  return tau;
}

// The density part of AD2O: rho in g/cm3, the columns' sums S_j (index j) of the density
// coefficients, which depend on the density alone, and ln rho.
struct DensityPart {
  double rho;
  std::array<double, 8> S;
  double ln_rho;
};

// rho and the columns' sums S_j at RHO kg/m3 (ln rho is left to the caller).
template <class X>
void density_sums(double RHO, DensityPart& part) {
  const double rho = X::multiply_to_double(kDensityToGramsPerCm3, RHO);
  part.rho = rho;
  // Columns 2 to 7 share rho_a, so their powers of rho - rho_a are formed once.
  extended::Powers column1_powers, other_powers;
  X::template powers_to_double<7>(X::subtract_to_double(rho, kRhoA1), column1_powers);
  X::template powers_to_double<7>(X::subtract_to_double(rho, kRhoA), other_powers);
  const double decay_argument = -X::multiply_to_double(rho, kDecay);
  const double decay = checked_exp_double(X(decay_argument));
  // Unrolled whole, so that the coefficients are constants in the steps (the checks of their
  // ranges then fold away).
  AD2O_UNROLL
  for (int j = 1; j <= 7; ++j) {
    const extended::Powers& power = j == 1 ? column1_powers : other_powers;
    const int imax = j > 2 ? 4 : 8;
    double S = A(1, j);
    AD2O_UNROLL
    for (int i = 2; i <= imax; ++i) {
      S = X::multiply_add_to_double(power[i - 1], A(i, j), S);
    }
    part.S[j] = X::multiply_add_twice_to_double(rho, A(10, j), A(9, j), decay, S);
  }
}

// Q = (tau - 1.553) sum_j (tau - tau_a)^(j-2) S_j, from the temperature part of memory.latest.
template <class X>
double density_sum_at_temperature(const DensityPart& density, double tau) {
  const TemperaturePart& part = memory.latest;
  const double tau_minus_1553 = X::subtract_to_double(tau, kTauA1);
  double sigma = 0.0;
  AD2O_UNROLL
  for (int j = 1; j <= 7; ++j)
    sigma = X::multiply_add_to_double(part.tau_power[j], density.S[j], sigma);
  return X::multiply_to_double(tau_minus_1553, sigma);
}

// AD2O(RHO, T), with its density part formed into density.
template <class X>
double free_energy(double RHO, double T, DensityPart& density) {
  ++internal::counters.ad2o_evaluations;
  const double tau = temperature_part_at<X>(T);
  density_sums<X>(RHO, density);
  const double Q = density_sum_at_temperature<X>(density, tau);
  density.ln_rho = static_cast<double>(checked_log(X(density.rho)));
  return internal::scaled_multiply_add_to_double<X>(RGAS, T, density.rho, Q, density.ln_rho,
                                                    memory.latest.psi0);
}

}  // namespace

RememberedBlock internal::helmholtz_block() {
  return {"AD2O", std::as_bytes(std::span(&memory, 1)), [] { memory = TemperatureParts{}; }};
}

template <class X>
double internal::AD2O(double RHO, double T) {
  DensityPart density;
  return free_energy<X>(RHO, T, density);
}

template <class X>
internal::FreeEnergyPair internal::AD2O_pair(double RHO, double T1, double T2) {
  DensityPart density;
  const double first = free_energy<X>(RHO, T1, density);
  // The second call's density steps are the first's: the same operations on the same values,
  // whose conditions the first raised and nothing has taken since, and which look at the pending
  // conditions only where the first stopped (an exponential's argument above 88, rho not
  // above 0). Its temperature's steps come first, as in the call.
  ++internal::counters.ad2o_evaluations;
  const double tau2 = temperature_part_at<X>(T2);
  const double Q2 = density_sum_at_temperature<X>(density, tau2);
  const double second = internal::scaled_multiply_add_to_double<X>(
      RGAS, T2, density.rho, Q2, density.ln_rho, memory.latest.psi0);
  return {first, second};
}

template double internal::AD2O<internal::Checked>(double, double);
template internal::FreeEnergyPair internal::AD2O_pair<internal::Checked>(double, double, double);
#if D2O_EXTENDED_HARDWARE
template double internal::AD2O<internal::Plain>(double, double);
template internal::FreeEnergyPair internal::AD2O_pair<internal::Plain>(double, double, double);
#endif

double AD2O(double RHO, double T) {
  return internal::AD2O<internal::Checked>(RHO, T);
}

}  // namespace props
