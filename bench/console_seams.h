// Console seams for the benchmarks, on the console's own guard (console/guard.h): a sink that
// discards what it is sent and a source that types the same lines again and again. A fatal
// condition in a benchmark is a fault of the benchmark: the guard's FatalError leaves the
// benchmark uncaught, and the run aborts naming it.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "console/guard.h"

namespace bench {

// Discards every byte; counts them so the writes cannot be left out.
class DiscardingSink final : public console::ByteSink {
 public:
  void put(std::string_view bytes) override { bytes_ += bytes.size(); }
  std::uint64_t bytes() const { return bytes_; }

 private:
  std::uint64_t bytes_ = 0;
};

// Hands out the characters of a text, starting over at its beginning when it is used up.
class RepeatingSource final : public console::ByteSource {
 public:
  explicit RepeatingSource(std::string_view text) : text_(text) {}
  int get() override {
    if (next_ == text_.size()) next_ = 0;
    return static_cast<unsigned char>(text_[next_++]);
  }

 private:
  std::string_view text_;
  std::size_t next_ = 0;
};

// Installs the seams on the calling thread for the life of the object, then puts back the
// console run that was in use. The floating-point flags start clear, as at program start: the
// benchmark library may have left one raised (a 0/0 in its statistics), which the next write
// would report.
class ConsoleSeams {
 public:
  explicit ConsoleSeams(std::string_view input = "\n") : source_(input), guard_(&source_, &sink_) {}
  ConsoleSeams(const ConsoleSeams&) = delete;
  ConsoleSeams& operator=(const ConsoleSeams&) = delete;

  const DiscardingSink& sink() const { return sink_; }

 private:
  DiscardingSink sink_;
  RepeatingSource source_;
  console::Guard guard_;
};

}  // namespace bench
