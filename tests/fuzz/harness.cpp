#include "harness.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "app/dialogue.h"
#include "console/console.h"
#include "console/fatal.h"
#include "console/fpmath.h"
#include "console/guard.h"
#include "props/props.h"

namespace fuzz {
namespace {

// The tail of every normal end: ENDRUN follows the read of the answer to "Another", after which
// nothing is sent before its line.
constexpr std::string_view kNormalEnd = "Another (Y/N)? [Y] Stop - Program terminated.\r\n";

// Every fatal report the program can give: the input errors of the console and the
// floating-point errors of the elementary functions and of plain arithmetic.
struct KnownFatal {
  std::uint16_t code;
  std::string_view message;
  std::uint16_t status;
};
constexpr KnownFatal kKnownFatals[] = {
    {1236, "Data format error in file USER", 14},
    {1273, "Data format error in file USER", 14},
    {1298, "Operation error in file USER", 3},
    {1281, "List directed error in file USER", 17},
    {1282, "List directed error in file USER", 17},
    {1283, "List directed error in file USER", 17},
    {2100, "REAL divide by zero ", 0},
    {2101, "REAL math overflow ", 0},
    {2103, "EXP argument range ", 0},
    {2104, "SQRT of negative argument ", 0},
    {2105, "LN of non-positive argument ", 0},
    {2133, "negative REAL to REAL power ", 0},
    {2136, "REAL Indefinite (uninitialized or previous error)", 0},
};

// Thrown by the sink to leave the dialogue; never derived from std::exception, so that nothing
// in the program can mistake it for its own.
struct LineLimitReached {};

// Standard input: the bytes of the buffer, then end of input.
class BufferSource final : public console::ByteSource {
 public:
  BufferSource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  int get() override { return position_ < size_ ? data_[position_++] : -1; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

// Standard output: collected into the run record, counting line breaks against the limit.
class CountingSink final : public console::ByteSink {
 public:
  explicit CountingSink(std::string& out) : out_(out) {}
  void put(std::string_view bytes) override {
    out_.append(bytes);
    for (const char c : bytes)
      if (c == '\n' && ++lines_ > kMaxOutputLines) throw LineLimitReached{};
  }

 private:
  std::string& out_;
  std::size_t lines_ = 0;
};

// The record of the latest run; its output keeps its capacity from one run to the next.
DialogueRun latest;
std::string recorded_message;
std::uint16_t recorded_status = 0;

// Ends the process with the broken rule and the last bytes of the output, escaped.
[[noreturn]] void fail(std::string_view rule) {
  const std::string_view out = latest.output;
  const std::string_view tail = out.substr(out.size() > 300 ? out.size() - 300 : 0);
  std::fprintf(stderr, "dialogue harness: %.*s\noutput tail: \"", static_cast<int>(rule.size()),
               rule.data());
  for (const unsigned char c : tail) {
    if (c >= 0x20 && c < 0x7F && c != '\\')
      std::fputc(c, stderr);
    else
      std::fprintf(stderr, "\\x%02X", c);
  }
  std::fputs("\"\n", stderr);
  std::abort();
}

bool ends_with(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The four lines of a fatal report, checked field by field: an empty line; "? Error: " and the
// message; "  Error Code", the code in five columns and, for a non-zero status, ", Status " with
// a blank and four hexadecimal digits; the location line of five such hexadecimal fields.
void check_report_layout(std::string_view report, const KnownFatal& known) {
  char code_line[48];
  if (known.status != 0)
    std::snprintf(code_line, sizeof code_line, "  Error Code%5u, Status  %04X\r\n", known.code,
                  known.status);
  else
    std::snprintf(code_line, sizeof code_line, "  Error Code%5u\r\n", known.code);
  const std::string head = "\r\n? Error: " + std::string(known.message) + "\r\n" + code_line;
  if (report.substr(0, head.size()) != head) fail("fatal report: first three lines");
  constexpr std::string_view kLocation = "PC = ####: ####; SS = ####, FP = ####, SP = ####\r\n";
  const std::string_view location = report.substr(head.size());
  if (location.size() != kLocation.size()) fail("fatal report: location line length");
  for (std::size_t i = 0; i < kLocation.size(); ++i) {
    const bool ok = kLocation[i] == '#' ? is_hex_digit(location[i]) : location[i] == kLocation[i];
    if (!ok) fail("fatal report: location line layout");
  }
}

// The recorded fatal error must be one of the program's reports; its report completes the output.
void finish_fatal_run() {
  const KnownFatal* known = nullptr;
  for (const KnownFatal& k : kKnownFatals)
    if (k.code == latest.code) known = &k;
  if (known == nullptr) fail("FATAL with an unknown code");
  if (recorded_message != known->message) fail("FATAL with the wrong message for its code");
  if (recorded_status != known->status) fail("FATAL with the wrong status for its code");
  const std::string report = console::fatal_report(latest.code, recorded_message, recorded_status);
  check_report_layout(report, *known);
  latest.output += report;
}

// Printable text and the control characters of the line starts (CR, LF, and FF, BS of a new
// page) only; a "#" would be part of *#INF, *#IND or *#NAN.
void check_output_text() {
  for (const char ch : latest.output) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == '#') fail("non-finite value written");
    const bool line_start = c == '\r' || c == '\n' || c == '\f' || c == '\b';
    if (!line_start && (c < 0x20 || c >= 0x7F)) fail("byte outside the console's character set");
  }
}

}  // namespace

const DialogueRun& run_checked_dialogue(const std::uint8_t* data, std::size_t size) {
  latest.output.clear();
  latest.code = 0;
  BufferSource source(data, size);
  CountingSink sink(latest.output);
  {
    // The console's guard: a fresh console run over the buffer, FATAL and ENDRUN throwing.
    const console::Guard guard(&source, &sink);
    app::reset_dialogue_state();
    props::reset_property_state();
    try {
      app::run_dialogue();
    } catch (const console::RunEnded&) {
      latest.end = RunEnd::normal_end;
    } catch (const console::FatalError& fatal) {
      latest.end = RunEnd::fatal_report;
      latest.code = fatal.code();
      recorded_message.assign(fatal.message());
      recorded_status = fatal.status();
    } catch (const LineLimitReached&) {
      latest.end = RunEnd::line_limit;
    } catch (const std::exception& e) {
      fail(std::string("exception out of the dialogue: ") + e.what());
    } catch (...) {
      fail("unknown exception out of the dialogue");
    }
  }
  switch (latest.end) {
    case RunEnd::normal_end:
      if (!ends_with(latest.output, kNormalEnd)) fail("normal end not after the Another question");
      break;
    case RunEnd::fatal_report:
      finish_fatal_run();
      break;
    case RunEnd::line_limit:
      return latest;
  }
  check_output_text();
  return latest;
}

void run_dialogue_on(const std::uint8_t* data, std::size_t size) {
  run_checked_dialogue(data, size);
}

}  // namespace fuzz
