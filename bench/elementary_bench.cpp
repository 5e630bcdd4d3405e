// The correctly rounded logarithms and exponentials, one call per iteration over 1024 arguments
// in the ranges of the property routines, beside the C library's logl, log2l, expl and exp2l
// where long double is the same 64-bit-significand format (x86-64); and the precise
// approximation alone, the cost of an argument the fast one leaves undecided.
#include <benchmark/benchmark.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "elementary/elementary.h"
#include "elementary/function_approximations.h"

namespace {

using extended::Bits;

constexpr int kArguments = 1024;

// kArguments values in [low, high] (logarithmically spaced if logarithmic), with random bits
// below those of a double.
std::vector<Bits> arguments(double low, double high, bool logarithmic) {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  std::vector<Bits> xs;
  for (int k = 0; k < kArguments; ++k) {
    const double u = uniform(random);
    const double d = logarithmic ? low * std::pow(high / low, u) : low + (high - low) * u;
    int exponent;
    const double m = std::frexp(d, &exponent);  // |m| in [0.5, 1)
    const auto significand = static_cast<std::uint64_t>(std::ldexp(std::fabs(m), 64));
    xs.push_back({significand | (random() & 0x7ff),
                  static_cast<std::uint16_t>((d < 0 ? extended::kSignBit : 0) |
                                             (exponent - 1 + extended::kExponentBias))});
  }
  return xs;
}

const std::vector<Bits>& log_arguments() {
  static const std::vector<Bits> xs = arguments(1e-7, 1.5, true);
  return xs;
}
const std::vector<Bits>& log2_arguments() {
  static const std::vector<Bits> xs = arguments(1e-6, 2.0, true);
  return xs;
}
const std::vector<Bits>& exp_arguments() {
  static const std::vector<Bits> xs = arguments(-40.0, 89.0, false);
  return xs;
}
const std::vector<Bits>& exp2_arguments() {
  static const std::vector<Bits> xs = arguments(-200.0, 130.0, false);
  return xs;
}

template <Bits (*F)(Bits)>
void ours(benchmark::State& state, const std::vector<Bits>& xs) {
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F(xs[k]));
    k = (k + 1) % xs.size();
  }
}

void BM_log(benchmark::State& state) {
  ours<elementary::log>(state, log_arguments());
}
void BM_log2(benchmark::State& state) {
  ours<elementary::log2>(state, log2_arguments());
}
void BM_exp(benchmark::State& state) {
  ours<elementary::exp>(state, exp_arguments());
}
void BM_exp2(benchmark::State& state) {
  ours<elementary::exp2>(state, exp2_arguments());
}
BENCHMARK(BM_log);
BENCHMARK(BM_log2);
BENCHMARK(BM_exp);
BENCHMARK(BM_exp2);

// The precise approximation of log and exp (without its rounding).
void BM_log_precise(benchmark::State& state) {
  const std::vector<Bits>& xs = log_arguments();
  std::size_t k = 0;
  for (auto _ : state) {
    const Bits x = xs[k];
    benchmark::DoNotOptimize(elementary::logarithm<elementary::kPreciseLimbs>(
        x.significand, (x.sign_exponent & 0x7fff) - extended::kExponentBias, elementary::Base::kE));
    k = (k + 1) % xs.size();
  }
}
void BM_exp_precise(benchmark::State& state) {
  const std::vector<Bits>& xs = exp_arguments();
  std::size_t k = 0;
  for (auto _ : state) {
    const Bits x = xs[k];
    benchmark::DoNotOptimize(elementary::exponential<elementary::kPreciseLimbs>(
        (x.sign_exponent & extended::kSignBit) != 0, x.significand,
        (x.sign_exponent & 0x7fff) - extended::kExponentBias, elementary::Base::kE));
    k = (k + 1) % xs.size();
  }
}
BENCHMARK(BM_log_precise);
BENCHMARK(BM_exp_precise);

#if LDBL_MANT_DIG == 64
// The C library's functions on the same arguments.
template <long double (*F)(long double)>
void library(benchmark::State& state, const std::vector<Bits>& xs) {
  std::vector<long double> values(xs.size());
  for (std::size_t k = 0; k < xs.size(); ++k) {
    std::memcpy(&values[k], &xs[k].significand, 8);
    std::memcpy(reinterpret_cast<char*>(&values[k]) + 8, &xs[k].sign_exponent, 2);
  }
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F(values[k]));
    k = (k + 1) % values.size();
  }
}

long double c_logl(long double x) {
  return logl(x);
}
long double c_log2l(long double x) {
  return log2l(x);
}
long double c_expl(long double x) {
  return expl(x);
}
long double c_exp2l(long double x) {
  return exp2l(x);
}

void BM_logl(benchmark::State& state) {
  library<c_logl>(state, log_arguments());
}
void BM_log2l(benchmark::State& state) {
  library<c_log2l>(state, log2_arguments());
}
void BM_expl(benchmark::State& state) {
  library<c_expl>(state, exp_arguments());
}
void BM_exp2l(benchmark::State& state) {
  library<c_exp2l>(state, exp2_arguments());
}
BENCHMARK(BM_logl);
BENCHMARK(BM_log2l);
BENCHMARK(BM_expl);
BENCHMARK(BM_exp2l);
#endif

}  // namespace
