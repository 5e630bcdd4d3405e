// Prints the results of the double functions for a fixed list of arguments, for comparing one
// platform's bits with another's (scripts/check-platforms.sh runs it on each and compares the
// outputs byte for byte). The arguments come from a fixed-seed splitmix64 generator and integer
// and double operations whose results IEEE-754 fixes, so they are the same everywhere: over the
// ranges the IAPWS-2017 code uses, over random bit patterns and at edges (zeros, subnormals,
// infinities, NaN, overflow and underflow thresholds, the arctangent's region ends).
//
// Usage: binary64_sweep [--all]
// Without --all, one line per 1000 results of a function: its name, the index of the block's
// first result, the bits of the block's first argument(s) and the 64-bit FNV-1a hash of the
// results' bits; then a line with the function's count. With --all, one line per result: the
// name, its index, the bits of the argument(s) and of the result. Every NaN result counts as
// 7ff8000000000000, since which NaN a platform makes is not this library's to fix.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "binary64/binary64.h"
#include "extended/bit_cast.h"

namespace {

constexpr int kBlock = 1000;  // results per hash line

std::uint64_t bits(double x) {
  return extended::bit_cast<std::uint64_t>(x);
}
double from_bits(std::uint64_t b) {
  return extended::bit_cast<double>(b);
}

// Sebastiano Vigna's splitmix64: a 64-bit state and output, integer operations only.
class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
    return z ^ (z >> 31);
  }
  // Uniform in [low, high): low + (high - low) u with u a multiple of 2^-53 in [0, 1).
  double uniform(double low, double high) {
    return low + (high - low) * (static_cast<double>(next() >> 11) * 0x1p-53);
  }
  // A positive double in [2^low, 2^high) with its exponent uniform and its significand random.
  double binades(int low, int high) {
    const std::uint64_t r = next();
    const auto exponent =
        static_cast<std::uint64_t>(low + static_cast<int>((r >> 52) % (high - low)));
    return from_bits(((exponent + 1023) << 52) | (r & 0xfffffffffffffu));
  }
  // A double with random bits, NaN and infinities included.
  double any() { return from_bits(next()); }
  double sign() { return next() >> 63 ? -1.0 : 1.0; }

 private:
  std::uint64_t state_;
};

// The results of one function: their block hashes, or every one with --all.
class Printer {
 public:
  Printer(const char* name, bool all) : name_(name), all_(all) {}
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
  ~Printer() {
    if (count_ % kBlock != 0) print_block();
    if (!all_) std::printf("%s results %ld\n", name_, count_);
  }

  void add(double x, double result) { add(x, false, 0.0, result); }
  void add(double x, double y, double result) { add(x, true, y, result); }

 private:
  void add(double x, bool two, double y, double result) {
    const std::uint64_t r = result != result ? 0x7ff8000000000000u : bits(result);
    if (all_) {
      if (two) {
        std::printf("%s %ld %016llx %016llx %016llx\n", name_, count_, ull(bits(x)), ull(bits(y)),
                    ull(r));
      } else {
        std::printf("%s %ld %016llx %016llx\n", name_, count_, ull(bits(x)), ull(r));
      }
      ++count_;
      return;
    }
    if (count_ % kBlock == 0) {
      hash_ = 0xcbf29ce484222325u;
      std::snprintf(first_, sizeof first_, two ? "%016llx %016llx" : "%016llx", ull(bits(x)),
                    ull(bits(y)));
    }
    for (int k = 0; k < 8; ++k) {  // the result's bytes, least significant first
      hash_ = (hash_ ^ ((r >> (8 * k)) & 0xff)) * 0x100000001b3u;
    }
    if (++count_ % kBlock == 0) print_block();
  }

  void print_block() {
    if (all_) return;
    std::printf("%s %ld %s %016llx\n", name_, (count_ - 1) / kBlock * kBlock, first_, ull(hash_));
  }

  static unsigned long long ull(std::uint64_t v) { return v; }

  const char* name_;
  bool all_;
  long count_ = 0;
  std::uint64_t hash_ = 0;
  char first_[40] = "";
};

// x and its n neighbours on either side (by their bits, within x's sign).
template <class F>
void around(double x, int n, F f) {
  const std::uint64_t b = bits(x);
  for (int k = -n; k <= n; ++k) {
    if ((k < 0 && (b & 0x7fffffffffffffffu) < static_cast<std::uint64_t>(-k))) continue;
    f(from_bits(b + static_cast<std::uint64_t>(static_cast<std::int64_t>(k))));
  }
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Arguments every function sees: zeros, the subnormal and normal extremes, infinities, NaN.
const double kCommonEdges[] = {0.0,
                               -0.0,
                               0x1p-1074,
                               -0x1p-1074,
                               0x1p-1022,
                               -0x1p-1022,
                               0x1.fffffffffffffp1023,
                               -0x1.fffffffffffffp1023,
                               kInf,
                               -kInf,
                               kNaN,
                               1.0,
                               -1.0,
                               0.5,
                               2.0};

void sweep_exp(bool all) {
  Printer p("exp", all);
  SplitMix64 random(1);
  for (int k = 0; k < 150000; ++k) {
    const double x = random.uniform(-50.0, 50.0);
    p.add(x, binary64::exp(x));
  }
  for (int k = 0; k < 50000; ++k) {
    const double x = random.uniform(-746.0, 710.0);
    p.add(x, binary64::exp(x));
  }
  for (int k = 0; k < 50000; ++k) {
    const double x = random.any();
    p.add(x, binary64::exp(x));
  }
  for (const double x : kCommonEdges) p.add(x, binary64::exp(x));
  // The overflow threshold (log of the largest double), where results turn subnormal, and where
  // they round to zero; arguments near 0.
  for (const double edge : {0x1.62e42fefa39efp9, -0x1.6232bdd7abcd2p9, -0x1.74385446d71c3p9,
                            -0x1.74910d52d3051p9, 0x1p-54, -0x1p-54}) {
    around(edge, 16, [&](double x) { p.add(x, binary64::exp(x)); });
  }
}

void sweep_expm1(bool all) {
  Printer p("expm1", all);
  SplitMix64 random(2);
  for (int k = 0; k < 120000; ++k) {
    const double x = random.uniform(-10.0, 10.0);
    p.add(x, binary64::expm1(x));
  }
  for (int k = 0; k < 80000; ++k) {
    const double x = random.sign() * random.binades(-60, -3);
    p.add(x, binary64::expm1(x));
  }
  for (int k = 0; k < 50000; ++k) {
    const double x = random.any();
    p.add(x, binary64::expm1(x));
  }
  for (const double x : kCommonEdges) p.add(x, binary64::expm1(x));
  for (const double edge : {0x1.62e42fefa39efp9, -0x1.2b708872320e1p5, 0x1p-54, -0x1p-54,
                            0x1.62e42fefa39efp-2, -0x1.62e42fefa39efp-2}) {
    around(edge, 16, [&](double x) { p.add(x, binary64::expm1(x)); });
  }
}

void sweep_log(bool all) {
  Printer p("log", all);
  SplitMix64 random(3);
  for (int k = 0; k < 150000; ++k) {
    const double x = random.binades(-20, 20);
    p.add(x, binary64::log(x));
  }
  for (int k = 0; k < 50000; ++k) {
    const double x = 1.0 + random.uniform(-0x1p-4, 0x1p-4);
    p.add(x, binary64::log(x));
  }
  for (int k = 0; k < 50000; ++k) {
    const double x = random.any();
    p.add(x, binary64::log(x));
  }
  for (const double x : kCommonEdges) p.add(x, binary64::log(x));
  for (const double edge : {1.0, 0x1p-1022, 0x1p-1074, 0x1.fffffffffffffp1023}) {
    around(edge, 16, [&](double x) { p.add(x, binary64::log(x)); });
  }
}

void sweep_pow(bool all) {
  Printer p("pow", all);
  SplitMix64 random(4);
  for (int k = 0; k < 150000; ++k) {
    const double x = random.binades(-7, 4);
    const double y = random.uniform(-5.0, 5.0);
    p.add(x, y, binary64::pow(x, y));
  }
  for (int k = 0; k < 20000; ++k) {
    const double x = random.binades(-7, 4);
    const double y = static_cast<double>(static_cast<int>(random.next() % 21) - 10);
    p.add(x, y, binary64::pow(x, y));
  }
  for (int k = 0; k < 40000; ++k) {
    const double x = from_bits(random.next() >> 1);  // positive, NaN and infinity included
    const double y = random.uniform(-5.0, 5.0);
    p.add(x, y, binary64::pow(x, y));
  }
  for (int k = 0; k < 40000; ++k) {
    const double x = random.any();
    const double y = random.any();
    p.add(x, y, binary64::pow(x, y));
  }
  for (const double x : kCommonEdges) {
    for (const double y : {0.0, -0.0, 0.5, -0.5, 1.0, -1.0, 2.0, 3.0, -3.0, 1024.0, -1074.0,
                           0x1p-60, 1e300, -1e300, kInf, -kInf, kNaN}) {
      p.add(x, y, binary64::pow(x, y));
    }
  }
}

void sweep_atan(bool all) {
  Printer p("atan", all);
  SplitMix64 random(5);
  for (int k = 0; k < 150000; ++k) {
    const double x = random.uniform(-1000.0, 1000.0);
    p.add(x, binary64::atan(x));
  }
  for (int k = 0; k < 30000; ++k) {
    const double x = random.sign() * random.binades(-60, -20);
    p.add(x, binary64::atan(x));
  }
  for (int k = 0; k < 70000; ++k) {
    const double x = random.sign() * random.binades(-30, 70);
    p.add(x, binary64::atan(x));
  }
  for (int k = 0; k < 50000; ++k) {
    const double x = random.any();
    p.add(x, binary64::atan(x));
  }
  for (const double x : kCommonEdges) p.add(x, binary64::atan(x));
  // The ends of the argument reduction's regions, and where the result becomes x or pi/2.
  for (const double edge : {0x1.1p-3, 0x1.a8p-2, 0x1.88p-1, 0x1.5p0, 0x1.38p1, 0x1.ep2, 0x1p-27,
                            0x1p66, -0x1.1p-3, -0x1.ep2}) {
    around(edge, 16, [&](double x) { p.add(x, binary64::atan(x)); });
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool all = argc == 2 && std::strcmp(argv[1], "--all") == 0;
  if (argc > 2 || (argc == 2 && !all)) {
    std::fprintf(stderr, "usage: %s [--all]\n", argv[0]);
    return 2;
  }
  sweep_exp(all);
  sweep_expm1(all);
  sweep_log(all);
  sweep_pow(all);
  sweep_atan(all);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
