// The in-process dialogue harness shared by the libFuzzer target and the corpus replay.
//
// One call runs the whole dialogue of the program over a byte buffer as its standard input,
// with every remembered value back at program start, captures what the program writes, and
// checks the program's contract on that run. A broken contract calls abort() with a message, so
// that the fuzzer reports it as a crash and the replay fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Harness limit (not a program rule): a run is stopped after this many line breaks of output.
// A range may legitimately ask for billions of rows, so without a bound an input of a few bytes
// could run for hours. 1000 lines hold every heading and some sixty short tables in one input;
// the dearest rows (single-phase, about 10 us each) make that some 10 ms, under a tenth of a
// second in the sanitizer build, so the fuzzer's -timeout only ever catches a real hang.
inline constexpr std::size_t kMaxOutputLines = 1000;

// How a harness run ended.
enum class RunEnd {
  normal_end,    // ENDRUN: "Stop - Program terminated."
  fatal_report,  // FATAL with a known code, message and status
  line_limit,    // stopped by the harness after kMaxOutputLines lines; nothing was checked
};

// The record of one harness run.
struct DialogueRun {
  RunEnd end = RunEnd::normal_end;
  // Every byte the program writes to standard output in this run, the fatal-error report
  // included (the harness forms it from the recorded code, message and status, exactly as the
  // console program writes it).
  std::string output;
  std::uint16_t code = 0;  // the fatal code, when end is fatal_report
};

// Runs the dialogue over data[0, size) and checks the contract: the run ends through ENDRUN
// right after the "Another" question, or through FATAL with one of the program's known reports;
// every output byte is printable text or a control character of a line start; no non-finite value
// is printed. Returns the harness's record of the run, valid until the next call.
const DialogueRun& run_checked_dialogue(const std::uint8_t* data, std::size_t size);

// The same, for callers that only need the checks (the fuzz target).
void run_dialogue_on(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
