// binary64::expm1 beside the C library's expm1, one call per iteration over 1024 arguments in
// the ranges of the IAPWS-2017 code: b tau of the ideal-gas part in [-10, 10], and the small
// negative arguments of the conductivity's critical enhancement, [-1e-2, -1e-10] uniform in
// their logarithm.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "binary64/binary64.h"

namespace {

constexpr int kArguments = 1024;

std::vector<double> uniform_arguments(double low, double high) {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> uniform(low, high);
  std::vector<double> xs(kArguments);
  for (double& x : xs) x = uniform(random);
  return xs;
}

const std::vector<double>& ideal_gas_arguments() {
  static const std::vector<double> xs = uniform_arguments(-10.0, 10.0);
  return xs;
}

const std::vector<double>& small_negative_arguments() {
  static const std::vector<double> xs = [] {
    std::vector<double> ys = uniform_arguments(std::log(1e-10), std::log(1e-2));
    for (double& y : ys) y = -std::exp(y);
    return ys;
  }();
  return xs;
}

double c_expm1(double x) {
  return std::expm1(x);
}

template <double (*F)(double)>
void run(benchmark::State& state, const std::vector<double>& xs) {
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F(xs[k]));
    k = (k + 1) % xs.size();
  }
}

void BM_binary64_expm1(benchmark::State& state) {
  run<binary64::expm1>(state, ideal_gas_arguments());
}
void BM_c_expm1(benchmark::State& state) {
  run<c_expm1>(state, ideal_gas_arguments());
}
void BM_binary64_expm1_small(benchmark::State& state) {
  run<binary64::expm1>(state, small_negative_arguments());
}
void BM_c_expm1_small(benchmark::State& state) {
  run<c_expm1>(state, small_negative_arguments());
}
BENCHMARK(BM_binary64_expm1);
BENCHMARK(BM_c_expm1);
BENCHMARK(BM_binary64_expm1_small);
BENCHMARK(BM_c_expm1_small);

}  // namespace
