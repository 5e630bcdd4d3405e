// The standard output's buffer, on a temporary file: a full buffer is written up to its last line
// end and keeps the line not yet ended, a line longer than the buffer is written as it comes, and
// a flush writes everything.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/standard_streams.h"

namespace {

using console::StandardOutput;
constexpr std::size_t kCapacity = StandardOutput::kCapacity;

// Table row j as the line discipline sends it: the line break that ends the line before, then
// the 79 characters of the row.
std::string row(int j) {
  char text[80];
  std::snprintf(text, sizeof text, "%79d", j);
  return "\r\n" + std::string(text);
}

std::vector<std::string> rows(int count) {
  std::vector<std::string> texts;
  for (int j = 1; j <= count; ++j) texts.push_back(row(j));
  return texts;
}

std::string joined(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& text : texts) all += text;
  return all;
}

// Everything in the file.
std::string contents(std::FILE* file) {
  std::string text;
  std::rewind(file);
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

struct BufferCase {
  const char* what;
  std::vector<std::string> puts;
  std::size_t written;  // bytes in the file after the puts, before the flush
};

TEST(StandardOutput, WritesAFullBufferUpToItsLastLineEnd) {
  const std::string long_line(kCapacity + 10, 'x');
  std::vector<std::string> prompt_then_rows = rows(810);
  prompt_then_rows.insert(prompt_then_rows.begin(), "prompt");
  const BufferCase cases[] = {
      {"what fits in the buffer waits for the flush", rows(809), 0},
      // 65536 bytes hold 809 rows of 81 and 7 bytes of the 810th, its line break among them: at
      // the next byte the 809 rows and that line break are written.
      {"rows one by one: the whole lines of the full buffer", rows(810), 809 * 81 + 2},
      // Each full buffer is written up to its last line break: 809 rows and 2 bytes (65531),
      // then the 65536 - 5 bytes that fill the buffer again reach 1618 rows and 2 bytes (131060),
      // then the next 65536 - 7 reach 2427 rows and 2 bytes (196589); 19 of the 196608 bytes
      // put wait.
      {"one put of three buffers' length",
       {joined(rows(2428)).substr(0, 3 * kCapacity)},
       2427 * 81 + 2},
      // "prompt" and 809 rows leave the buffer's last byte the CR of the 810th row's line break:
      // the lines up to the 808th row are written, the 809th and the CR wait.
      {"a CR that fills the buffer waits with its LF", prompt_then_rows, 6 + 808 * 81 + 2},
      {"a line longer than the buffer is written as it comes", {long_line}, kCapacity},
  };
  for (const BufferCase& c : cases) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const std::string all = joined(c.puts);
    {
      StandardOutput out(fileno(file));
      console::ByteSink& sink = out;
      for (const std::string& text : c.puts) sink.put(text);
      const std::string before_flush = contents(file);
      EXPECT_EQ(before_flush.size(), c.written) << c.what;
      EXPECT_TRUE(all.starts_with(before_flush)) << c.what << ": other bytes than those put";
      sink.flush();
      EXPECT_TRUE(contents(file) == all) << c.what << ": not all of it after the flush";
    }
    EXPECT_TRUE(contents(file) == all) << c.what << ": not all of it after the end";
    std::fclose(file);
  }
}

}  // namespace
