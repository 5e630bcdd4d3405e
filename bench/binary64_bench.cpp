// The double functions of our own beside the C library's, one call per iteration over 1024
// fixed arguments in the ranges of the IAPWS-2017 code: exp on [-50, 50]; expm1 on [-10, 10]
// (b tau of the ideal-gas part) and on [-1e-2, -1e-10] (the conductivity's critical
// enhancement); log on [1e-6, 1e6]; pow for x in [0.01, 10] and y in [-5, 5]; atan on
// [-1000, 1000] and with |x| over 2^-10..2^10, which visits every region of its reduction.
// "log-uniform" arguments have a uniform logarithm.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "binary64/binary64.h"

namespace {

constexpr int kArguments = 1024;

struct Pair {
  double x, y;
};

std::vector<double> uniform(unsigned seed, double low, double high) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> u(low, high);
  std::vector<double> xs(kArguments);
  for (double& x : xs) x = u(random);
  return xs;
}

std::vector<double> log_uniform(unsigned seed, double low, double high, double sign = 1.0) {
  std::vector<double> xs = uniform(seed, std::log(low), std::log(high));
  for (double& x : xs) x = sign * std::exp(x);
  return xs;
}

const std::vector<double> kExpArguments = uniform(42, -50.0, 50.0);
const std::vector<double> kExpm1Arguments = uniform(42, -10.0, 10.0);
const std::vector<double> kExpm1SmallArguments = log_uniform(42, 1e-10, 1e-2, -1.0);
const std::vector<double> kLogArguments = log_uniform(43, 1e-6, 1e6);
const std::vector<double> kAtanArguments = uniform(42, -1000.0, 1000.0);
const std::vector<double> kAtanMagnitudes = [] {
  std::vector<double> xs = log_uniform(43, 0x1p-10, 0x1p10);
  for (std::size_t k = 1; k < xs.size(); k += 2) xs[k] = -xs[k];
  return xs;
}();
const std::vector<Pair> kPowArguments = [] {
  const std::vector<double> xs = log_uniform(44, 0.01, 10.0), ys = uniform(45, -5.0, 5.0);
  std::vector<Pair> ps(kArguments);
  for (int k = 0; k < kArguments; ++k) ps[k] = {xs[k], ys[k]};
  return ps;
}();

template <double (*F)(double)>
void unary(benchmark::State& state, const std::vector<double>& xs) {
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F(xs[k]));
    k = (k + 1) % xs.size();
  }
}

template <double (*F)(double, double)>
void binary(benchmark::State& state, const std::vector<Pair>& ps) {
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F(ps[k].x, ps[k].y));
    k = (k + 1) % ps.size();
  }
}

// The C library's, through functions of our own so that neither side is inlined into the loop.
double std_exp(double x) {
  return std::exp(x);
}
double std_expm1(double x) {
  return std::expm1(x);
}
double std_log(double x) {
  return std::log(x);
}
double std_pow(double x, double y) {
  return std::pow(x, y);
}
double std_atan(double x) {
  return std::atan(x);
}

void BM_binary64_exp(benchmark::State& state) {
  unary<binary64::exp>(state, kExpArguments);
}
void BM_std_exp(benchmark::State& state) {
  unary<std_exp>(state, kExpArguments);
}
void BM_binary64_expm1(benchmark::State& state) {
  unary<binary64::expm1>(state, kExpm1Arguments);
}
void BM_std_expm1(benchmark::State& state) {
  unary<std_expm1>(state, kExpm1Arguments);
}
void BM_binary64_expm1_small(benchmark::State& state) {
  unary<binary64::expm1>(state, kExpm1SmallArguments);
}
void BM_std_expm1_small(benchmark::State& state) {
  unary<std_expm1>(state, kExpm1SmallArguments);
}
void BM_binary64_log(benchmark::State& state) {
  unary<binary64::log>(state, kLogArguments);
}
void BM_std_log(benchmark::State& state) {
  unary<std_log>(state, kLogArguments);
}
void BM_binary64_pow(benchmark::State& state) {
  binary<binary64::pow>(state, kPowArguments);
}
void BM_std_pow(benchmark::State& state) {
  binary<std_pow>(state, kPowArguments);
}
void BM_binary64_atan(benchmark::State& state) {
  unary<binary64::atan>(state, kAtanArguments);
}
void BM_std_atan(benchmark::State& state) {
  unary<std_atan>(state, kAtanArguments);
}
void BM_binary64_atan_magnitudes(benchmark::State& state) {
  unary<binary64::atan>(state, kAtanMagnitudes);
}
void BM_std_atan_magnitudes(benchmark::State& state) {
  unary<std_atan>(state, kAtanMagnitudes);
}
BENCHMARK(BM_binary64_exp);
BENCHMARK(BM_std_exp);
BENCHMARK(BM_binary64_expm1);
BENCHMARK(BM_std_expm1);
BENCHMARK(BM_binary64_expm1_small);
BENCHMARK(BM_std_expm1_small);
BENCHMARK(BM_binary64_log);
BENCHMARK(BM_std_log);
BENCHMARK(BM_binary64_pow);
BENCHMARK(BM_std_pow);
BENCHMARK(BM_binary64_atan);
BENCHMARK(BM_std_atan);
BENCHMARK(BM_binary64_atan_magnitudes);
BENCHMARK(BM_std_atan_magnitudes);

}  // namespace
