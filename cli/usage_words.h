// The words of a usage error: what the user typed shown safely on one line, and the name they
// most likely meant.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace cli {

// text with every control byte and every byte that is not part of UTF-8 written as an escape
// (\n, \t, \r, \\ and \xHH otherwise), so that a message stays one line of valid UTF-8.
std::string printable(std::string_view text);

// The names that word most likely misspells or abbreviates, as "saturation-t" or
// "saturation-t or saturation-p"; empty when none is close. A name is close when word is an
// abbreviation of it (its letters in order, from the same first letter) or two edits or fewer
// away from it.
std::string nearest(std::string_view word, std::span<const std::string_view> names);

}  // namespace cli
