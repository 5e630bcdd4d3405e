#include "tests/elementary/reference.h"

#include <cmath>

namespace elementary_test {
namespace {

constexpr long kMinimumExponent = -16445;  // of the last place of the smallest subnormal

// A variable of prec bits that clears itself.
struct Mpfr {
  explicit Mpfr(mpfr_prec_t prec) { mpfr_init2(v, prec); }
  ~Mpfr() { mpfr_clear(v); }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;
  mpfr_t v;
};

// The exponent of the last place of the extended result near v (finite, not zero).
long last_place_exponent(mpfr_srcptr v) {
  const long e = mpfr_get_exp(v) - 64;  // v in [2^(E-1), 2^E): last place 2^(E-64)
  return e < kMinimumExponent ? kMinimumExponent : e;
}

}  // namespace

void set_mpfr(mpfr_ptr v, extended::Bits x) {
  const int biased = x.sign_exponent & extended::kExponentMask;
  const long exponent = (biased == 0 ? 1 : biased) - extended::kExponentBias - 63;
  mpz_t s;
  mpz_init(s);
  mpz_import(s, 1, -1, sizeof x.significand, 0, 0, &x.significand);
  mpfr_set_z_2exp(v, s, exponent, MPFR_RNDN);
  mpz_clear(s);
  if ((x.sign_exponent & extended::kSignBit) != 0) mpfr_neg(v, v, MPFR_RNDN);
}

extended::Bits reference(MpfrFunction function, extended::Bits x) {
  const mpfr_exp_t old_min = mpfr_get_emin(), old_max = mpfr_get_emax();
  // MPFR's exponents: a value in [2^(E-1), 2^E) has exponent E; the smallest subnormal
  // 2^-16445 has E = -16444, the largest finite value E = 16384.
  mpfr_set_emin(-16444);
  mpfr_set_emax(16384);
  Mpfr a(64), y(64);
  set_mpfr(a.v, x);
  int t = function(y.v, a.v, MPFR_RNDN);
  t = mpfr_check_range(y.v, t, MPFR_RNDN);
  mpfr_subnormalize(y.v, t, MPFR_RNDN);
  mpfr_set_emin(old_min);
  mpfr_set_emax(old_max);

  extended::Bits r;
  const std::uint16_t sign = mpfr_signbit(y.v) ? extended::kSignBit : 0;
  if (mpfr_nan_p(y.v)) return {extended::kIntegerBit | (std::uint64_t{1} << 62), 0xffff};
  if (mpfr_inf_p(y.v)) return {extended::kIntegerBit, std::uint16_t(sign | 0x7fff)};
  if (mpfr_zero_p(y.v)) return {0, sign};
  const long e = mpfr_get_exp(y.v);  // y in [2^(e-1), 2^e)
  long biased = e - 1 + extended::kExponentBias;
  Mpfr m(64);
  mpfr_abs(m.v, y.v, MPFR_RNDN);
  if (biased >= 1) {
    mpfr_mul_2si(m.v, m.v, 64 - e, MPFR_RNDN);
  } else {
    mpfr_mul_2si(m.v, m.v, -kMinimumExponent, MPFR_RNDN);
    biased = 0;
  }
  mpz_t s;
  mpz_init(s);
  mpfr_get_z(s, m.v, MPFR_RNDN);
  r.significand = 0;
  mpz_export(&r.significand, nullptr, -1, sizeof r.significand, 0, 0, s);
  mpz_clear(s);
  r.sign_exponent = static_cast<std::uint16_t>(sign | biased);
  return r;
}

template <int N>
double error_in_ulps(MpfrFunction function, extended::Bits x,
                     const elementary::Approximation<N>& a) {
  Mpfr arg(64), exact(64 * N + 192), approx(64 * N + 192);
  set_mpfr(arg.v, x);
  function(exact.v, arg.v, MPFR_RNDN);
  if (mpfr_zero_p(exact.v)) return 0.0;
  mpz_t s;
  mpz_init(s);
  mpz_import(s, N, -1, sizeof(std::uint64_t), 0, 0, a.significand.limb);
  mpfr_set_z_2exp(approx.v, s, a.exponent - 64 * N, MPFR_RNDN);
  mpz_clear(s);
  if (a.negative) mpfr_neg(approx.v, approx.v, MPFR_RNDN);
  const long last = last_place_exponent(exact.v);
  mpfr_sub(approx.v, approx.v, exact.v, MPFR_RNDN);
  mpfr_mul_2si(approx.v, approx.v, -last, MPFR_RNDN);
  return std::fabs(mpfr_get_d(approx.v, MPFR_RNDN));
}

template double error_in_ulps(MpfrFunction, extended::Bits, const elementary::Approximation<2>&);
template double error_in_ulps(MpfrFunction, extended::Bits, const elementary::Approximation<4>&);

double distance_to_midpoint(MpfrFunction function, extended::Bits x) {
  Mpfr arg(64), exact(320);
  set_mpfr(arg.v, x);
  function(exact.v, arg.v, MPFR_RNDN);
  if (mpfr_zero_p(exact.v) || !mpfr_number_p(exact.v)) return 0.5;
  const long last = last_place_exponent(exact.v);
  mpfr_abs(exact.v, exact.v, MPFR_RNDN);
  mpfr_mul_2si(exact.v, exact.v, -last, MPFR_RNDN);  // in last places
  mpfr_frac(exact.v, exact.v, MPFR_RNDN);
  mpfr_sub_d(exact.v, exact.v, 0.5, MPFR_RNDN);
  return std::fabs(mpfr_get_d(exact.v, MPFR_RNDN));
}

}  // namespace elementary_test
