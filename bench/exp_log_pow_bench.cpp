// The double functions of our own beside the C library's, one call per iteration over 1024
// fixed arguments in the ranges of the IAPWS-2017 code: exp on [-50, 50], log on [1e-6, 1e6]
// (uniform in the logarithm), pow for x in [0.01, 10] and y in [-5, 5].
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

const std::vector<double>& exp_arguments() {
  static const std::vector<double> xs = [] {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> u(-50.0, 50.0);
    std::vector<double> v(kArguments);
    for (double& x : v) x = u(random);
    return v;
  }();
  return xs;
}

const std::vector<double>& log_arguments() {
  static const std::vector<double> xs = [] {
    std::mt19937_64 random(43);
    std::uniform_real_distribution<double> u(std::log(1e-6), std::log(1e6));
    std::vector<double> v(kArguments);
    for (double& x : v) x = std::exp(u(random));
    return v;
  }();
  return xs;
}

const std::vector<Pair>& pow_arguments() {
  static const std::vector<Pair> ps = [] {
    std::mt19937_64 random(44);
    std::uniform_real_distribution<double> lx(std::log(0.01), std::log(10.0)), uy(-5.0, 5.0);
    std::vector<Pair> v(kArguments);
    for (Pair& p : v) p = {std::exp(lx(random)), uy(random)};
    return v;
  }();
  return ps;
}

template <double (*F)(double)>
void unary(benchmark::State& state, const std::vector<double>& xs) {
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F(xs[k]));
    k = (k + 1) % xs.size();
  }
}

template <double (*F)(double, double)>
void binary(benchmark::State& state) {
  const std::vector<Pair>& ps = pow_arguments();
  std::size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F(ps[k].x, ps[k].y));
    k = (k + 1) % ps.size();
  }
}

double std_exp(double x) {
  return std::exp(x);
}
double std_log(double x) {
  return std::log(x);
}
double std_pow(double x, double y) {
  return std::pow(x, y);
}

void BM_binary64_exp(benchmark::State& state) {
  unary<binary64::exp>(state, exp_arguments());
}
void BM_std_exp(benchmark::State& state) {
  unary<std_exp>(state, exp_arguments());
}
void BM_binary64_log(benchmark::State& state) {
  unary<binary64::log>(state, log_arguments());
}
void BM_std_log(benchmark::State& state) {
  unary<std_log>(state, log_arguments());
}
void BM_binary64_pow(benchmark::State& state) {
  binary<binary64::pow>(state);
}
void BM_std_pow(benchmark::State& state) {
  binary<std_pow>(state);
}
BENCHMARK(BM_binary64_exp);
BENCHMARK(BM_std_exp);
BENCHMARK(BM_binary64_log);
BENCHMARK(BM_std_log);
BENCHMARK(BM_binary64_pow);
BENCHMARK(BM_std_pow);

}  // namespace
