// The words of usage errors: what was typed, shown as one line of valid UTF-8, and the names a
// misspelt or abbreviated word most likely means.
#include "cli/usage_words.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(UsageWordsTest, PrintableKeepsUtf8AndEscapesTheRest) {
  const struct {
    std::string_view text, shown;
  } cases[] = {
      {"20 °C", "20 °C"},                                                // two-byte UTF-8 kept
      {"\xE2\x82\xAC\xF0\x9F\x8C\xA1", "\xE2\x82\xAC\xF0\x9F\x8C\xA1"},  // three and four bytes
      {"1\n2\t3\r", "1\\n2\\t3\\r"},
      {"a\\b", "a\\\\b"},
      {std::string_view("\x00\x1b\x7f", 3), "\\x00\\x1b\\x7f"},
      {"\xff", "\\xff"},                // never a UTF-8 byte
      {"\xC0\x80", "\\xc0\\x80"},       // an overlong NUL
      {"\xE2\x82", "\\xe2\\x82"},       // a sequence cut short
      {"\xE2\x28\xA1", "\\xe2(\\xa1"},  // a bad continuation byte
  };
  for (const auto& c : cases) EXPECT_EQ(cli::printable(c.text), c.shown) << c.shown;
}

TEST(UsageWordsTest, NearestIsTheAbbreviatedOrTheLeastEditedName) {
  constexpr std::string_view kNames[] = {"saturation-t", "saturation-p", "single-phase"};
  const struct {
    std::string_view word, nearest;
  } cases[] = {
      {"sat-t", "saturation-t"},                // an abbreviation
      {"sat", "saturation-t or saturation-p"},  // of two names
      {"single", "single-phase"},
      {"saturaton-p", "saturation-p"},  // one letter left out
      {"saturation-x", "saturation-t or saturation-p"},
      {"singel-phase", "single-phase"},  // two letters swapped: two edits
      {"t-saturation", ""},              // not from the first letter
      {"steam", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(cli::nearest(c.word, kNames), c.nearest) << c.word;
}

}  // namespace
