// The double arctangent of our own beside the C library's, one call per iteration over 1024
// arguments: uniform in [-1000, 1000] as in the IAPWS-2017 code, and with a uniform logarithm
// of |x| over 2^-10..2^10, which visits every region of the argument reduction.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "binary64/binary64.h"

namespace {

constexpr int kArguments = 1024;

std::vector<double> uniform_arguments() {
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> uniform(-1000.0, 1000.0);
  std::vector<double> xs;
  for (int k = 0; k < kArguments; ++k) xs.push_back(uniform(random));
  return xs;
}

std::vector<double> magnitude_arguments() {
  std::mt19937_64 random(43);
  std::uniform_real_distribution<double> exponent(-10.0, 10.0);
  std::vector<double> xs;
  for (int k = 0; k < kArguments; ++k) {
    xs.push_back((k % 2 == 0 ? 1.0 : -1.0) * std::exp2(exponent(random)));
  }
  return xs;
}

const std::vector<double> kUniform = uniform_arguments();
const std::vector<double> kMagnitudes = magnitude_arguments();

template <double (*F)(double)>
void run(benchmark::State& state, const std::vector<double>& xs) {
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F(xs[k]));
    k = (k + 1) % xs.size();
  }
}

double c_atan(double x) {
  return std::atan(x);
}

void BM_atan_uniform(benchmark::State& state) {
  run<binary64::atan>(state, kUniform);
}
void BM_atan_magnitudes(benchmark::State& state) {
  run<binary64::atan>(state, kMagnitudes);
}
void BM_std_atan_uniform(benchmark::State& state) {
  run<c_atan>(state, kUniform);
}
void BM_std_atan_magnitudes(benchmark::State& state) {
  run<c_atan>(state, kMagnitudes);
}
BENCHMARK(BM_atan_uniform);
BENCHMARK(BM_atan_magnitudes);
BENCHMARK(BM_std_atan_uniform);
BENCHMARK(BM_std_atan_magnitudes);

}  // namespace
