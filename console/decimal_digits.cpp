#include "console/decimal_digits.h"

#include <array>
#include <bit>
#include <cstring>

namespace console {
namespace {

using uint128 = unsigned __int128;

// 10 to the power n as a 128-bit integer, 0 <= n <= 38.
constexpr std::array<uint128, 39> kWidePowersOfTen = [] {
  std::array<uint128, 39> table{};
  table[0] = 1;
  for (int n = 1; n < 39; ++n) table[n] = table[n - 1] * 10;
  return table;
}();

// floor(m * 10^s / 2^p) for s > 38 - 8 (|x| below about 1e-22), with a small multi-word integer:
// the product needs up to about 200 bits. The result is below 10^9.
std::uint32_t scaled_tiny(std::uint32_t m, int s, int p) {
  constexpr int kWords = 8;  // 32-bit words, lowest first
  std::uint32_t words[kWords] = {m};
  while (s > 0) {
    const int step = s < 9 ? s : 9;
    const std::uint64_t factor = kPowersOfTen[step];
    std::uint64_t carry = 0;
    for (std::uint32_t& word : words) {
      const std::uint64_t product = word * factor + carry;
      word = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    s -= step;
  }
  // Bits p .. p+63 of the product; the result fits in the lowest 32 of them.
  const int word = p / 32;
  const int bit = p % 32;
  const std::uint64_t low = words[word];
  const std::uint64_t high = word + 1 < kWords ? words[word + 1] : 0;
  return static_cast<std::uint32_t>(((high << 32) | low) >> bit);
}

// floor(m * 2^q * 10^s), the result below 10^9.
std::uint32_t scaled(std::uint32_t m, int q, int s) {
  if (s < 0) {
    // |x| >= 10^8: q > 0 and m * 2^q < 2^128.
    return static_cast<std::uint32_t>((static_cast<uint128>(m) << q) / kWidePowersOfTen[-s]);
  }
  if (s > 30) return scaled_tiny(m, s, -q);         // then q < 0
  const uint128 product = m * kWidePowersOfTen[s];  // below 2^24 * 10^30 < 2^124
  return static_cast<std::uint32_t>(q >= 0 ? product << q : product >> -q);
}

}  // namespace

LeadingDigits leading_digits(float x) {
  std::uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  std::uint32_t m = bits & 0x7FFFFF;
  if (biased == 0 && m == 0) return {0, 0};
  // |x| = m * 2^q with m an integer
  int q;
  if (biased == 0) {
    q = -149;  // denormal
  } else {
    m |= 0x800000;
    q = biased - 150;
  }
  // 2^(b-1) <= |x| < 2^b, so E is floor((b-1) log10 2) + 1 or one more.
  const int b = std::bit_width(m) + q;
  int exponent = static_cast<int>((static_cast<std::int64_t>(b - 1) * 1292913986LL) >> 32) + 1;
  std::uint32_t digits = scaled(m, q, 8 - exponent);
  if (digits >= kPowersOfTen[8]) {
    digits /= 10;
    ++exponent;
  }
  return {digits, exponent};
}

}  // namespace console
