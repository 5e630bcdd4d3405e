// A one-line progress indicator of a long table on a terminal: "d2o-table: single-phase, 12000 of
// 36621 rows (32%)", redrawn in place a few times a second and erased when the table ends. It
// appears only once the table has run a moment and its rows so far project more than about a
// second in all, so short tables never show it.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace cli {

class Progress {
 public:
  // No indicator.
  Progress() = default;
  // An indicator on terminal (none when null) for a table of total rows named table.
  Progress(std::FILE* terminal, std::string_view table, std::int64_t total);
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // One more row is written: a counter, and every so many rows a look at the clock.
  void row_written() {
    ++rows_;
    if (terminal_ != nullptr && --countdown_ == 0) look();
  }

  // Erases the indicator if it is shown.
  void finish();

 private:
  using Clock = std::chrono::steady_clock;

  void look();
  void draw();

  std::FILE* terminal_ = nullptr;
  std::string_view table_;
  std::int64_t total_ = 0;
  std::int64_t rows_ = 0;
  int countdown_ = 0;
  Clock::time_point start_;
  Clock::time_point drawn_;  // when the indicator was last drawn
  bool shown_ = false;
  int width_ = 0;  // the characters of the line last drawn
};

// The number of rows of a range: the values FROM, FROM+STEP, ... that do not pass TO (the step
// is not 0).
std::int64_t rows_of_range(std::int32_t IBEG, std::int32_t IEND, std::int32_t ISTEP);

}  // namespace cli
