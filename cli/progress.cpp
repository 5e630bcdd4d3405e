#include "cli/progress.h"

namespace cli {
namespace {

// Rows between two looks at the clock: a legacy row takes some microseconds, a comparison row
// some hundred.
constexpr int kRowsPerLook = 16;

// The indicator appears once the table has run this long and projects at least kLongTable.
constexpr std::chrono::milliseconds kFirstLook{250};
constexpr std::chrono::milliseconds kLongTable{1000};
// The indicator is redrawn at most this often.
constexpr std::chrono::milliseconds kRedraw{100};

}  // namespace

Progress::Progress(std::FILE* terminal, std::string_view table, std::int64_t total)
    : terminal_(terminal),
      table_(table),
      total_(total),
      countdown_(kRowsPerLook),
      start_(Clock::now()) {}

void Progress::look() {
  countdown_ = kRowsPerLook;
  const Clock::time_point now = Clock::now();
  if (!shown_) {
    // elapsed / rows * total, the projected time of the whole table, against kLongTable.
    const Clock::duration elapsed = now - start_;
    const bool long_table =
        elapsed >= kLongTable || (elapsed >= kFirstLook && elapsed * total_ >= kLongTable * rows_);
    if (!long_table) return;
    shown_ = true;
  } else if (now - drawn_ < kRedraw) {
    return;
  }
  drawn_ = now;
  draw();
}

void Progress::draw() {
  const int percent = total_ > 0 ? static_cast<int>(rows_ * 100 / total_) : 100;
  const int width =
      std::fprintf(terminal_, "\rd2o-table: %.*s, %lld of %lld rows (%d%%)",
                   static_cast<int>(table_.size()), table_.data(), static_cast<long long>(rows_),
                   static_cast<long long>(total_), percent) -
      1;
  // Blanks over the rest of a longer line drawn before.
  if (width < width_) std::fprintf(terminal_, "%*s", width_ - width, "");
  if (width > width_) width_ = width;
  std::fflush(terminal_);
}

void Progress::finish() {
  if (!shown_) return;
  std::fprintf(terminal_, "\r%*s\r", width_, "");
  std::fflush(terminal_);
  shown_ = false;
}

std::int64_t rows_of_range(std::int32_t IBEG, std::int32_t IEND, std::int32_t ISTEP) {
  const std::int64_t span = static_cast<std::int64_t>(IEND) - IBEG;
  if (ISTEP > 0) return span < 0 ? 0 : span / ISTEP + 1;
  return span > 0 ? 0 : span / ISTEP + 1;
}

}  // namespace cli
