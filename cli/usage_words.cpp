#include "cli/usage_words.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace cli {
namespace {

// The length of the UTF-8 sequence that starts at text[k], or 0 when none does.
std::size_t utf8_length(std::string_view text, std::size_t k) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(k);
  const std::size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                             : lead >= 0xE0                 ? 3
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                                                            : 0;
  if (length == 0 || k + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((byte(k + i) & 0xC0) != 0x80) return 0;
  return length;
}

// The fewest insertions, deletions and replacements of characters that make a into b.
std::size_t edits(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Whether word's characters appear in name in their order, from name's first character.
bool abbreviates(std::string_view word, std::string_view name) {
  if (word.empty() || name.empty() || word[0] != name[0]) return false;
  std::size_t at = 0;
  for (const char c : word) {
    at = name.find(c, at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
  return true;
}

}  // namespace

std::string printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  for (std::size_t k = 0; k < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[k]);
    if (c >= 0x80) {
      const std::size_t length = utf8_length(text, k);
      if (length > 0) {
        shown.append(text.substr(k, length));
        k += length;
        continue;
      }
    }
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\\') {
      shown += "\\\\";
    } else if (c < 0x20 || c >= 0x7F) {
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 0xF];
    } else {
      shown += static_cast<char>(c);
    }
    ++k;
  }
  return shown;
}

std::string nearest(std::string_view word, std::span<const std::string_view> names) {
  // Abbreviations first (distance 0), then names by their distance.
  constexpr std::size_t kMostEdits = 2;
  std::size_t best = kMostEdits + 1;
  std::string found;
  for (const std::string_view name : names) {
    const std::size_t distance = abbreviates(word, name) ? 0 : edits(word, name);
    if (distance > best) continue;
    if (distance < best) found.clear();
    best = distance;
    found += (found.empty() ? "" : " or ") + std::string(name);
  }
  return found;
}

}  // namespace cli
