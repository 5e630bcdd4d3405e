// Console seams for the benchmarks: a sink that discards what it is sent, a source that types
// the same lines again and again, and a fatal handler that aborts the benchmark loudly instead of
// ending it quietly with status 0.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "console/console.h"
#include "console/fatal.h"
#include "console/fpmath.h"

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

// A fatal condition in a benchmark is a fault of the benchmark: says so and aborts.
[[noreturn]] inline void abort_benchmark(std::uint16_t code, std::string_view message,
                                         std::uint16_t) {
  std::fprintf(stderr, "fatal error %u in a benchmark: %.*s\n", code,
               static_cast<int>(message.size()), message.data());
  std::abort();
}

// Installs the seams on the calling thread for the life of the object, then puts back the
// standard ones. The floating-point flags start clear, as at program start: the benchmark library
// may have left one raised (a 0/0 in its statistics), which the next write would report.
class ConsoleSeams {
 public:
  explicit ConsoleSeams(std::string_view input = "\n") : source_(input) {
    console::set_byte_sink(&sink_);
    console::set_byte_source(&source_);
    console::set_fatal_handler(abort_benchmark);
    console::reset_console_state();
    console::clear_fp_conditions();
  }
  ~ConsoleSeams() {
    console::set_byte_sink(nullptr);
    console::set_byte_source(nullptr);
    console::set_fatal_handler(nullptr);
  }
  ConsoleSeams(const ConsoleSeams&) = delete;
  ConsoleSeams& operator=(const ConsoleSeams&) = delete;

  const DiscardingSink& sink() const { return sink_; }

 private:
  DiscardingSink sink_;
  RepeatingSource source_;
};

}  // namespace bench
