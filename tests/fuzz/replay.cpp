// Corpus replay: runs every file of a corpus directory through the dialogue harness, in name
// order, in one process (so a remembered value that survives a run would change a later one).
// Given the path of the built program as well, it also runs the program itself on each file and
// requires exit status 0 and exactly the bytes the harness recorded, the fatal report included.
//
// On the x87 the harness runs with the status word's invalid-operation flag set, so that every
// table row it computes takes the checked path alone: the program's rows, which start on the
// plain path, must give the same bytes.
//
// Usage: corpus_replay CORPUS_DIR [PROGRAM]
// Prints one line per input and, when every input passed, "replayed N inputs".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "harness.h"
#include "run_program.h"

namespace {

const char* end_name(fuzz::RunEnd end) {
  switch (end) {
    case fuzz::RunEnd::normal_end:
      return "normal end";
    case fuzz::RunEnd::fatal_report:
      return "fatal";
    case fuzz::RunEnd::line_limit:
      return "line limit";
  }
  return "?";
}

// The program run on the same input must agree with the harness byte for byte.
bool program_agrees(const std::string& program, const std::string& input,
                    const fuzz::DialogueRun& run) {
  const ProgramRun process = run_program(program, input);
  if (process.exit_status != 0) {
    std::printf("  program exit status %d\n", process.exit_status);
    return false;
  }
  if (process.output != run.output) {
    const auto mismatch = std::mismatch(process.output.begin(), process.output.end(),
                                        run.output.begin(), run.output.end());
    std::printf("  program output differs from the harness at byte %td\n",
                mismatch.first - process.output.begin());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR [PROGRAM]\n", argv[0]);
    return 2;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1]))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "no inputs in %s\n", argv[1]);
    return 1;
  }

#if D2O_EXTENDED_HARDWARE
  volatile long double zero = 0.0L;
  volatile long double indefinite = zero / zero;  // sets the flag, which nothing here clears
  (void)indefinite;
#endif
  std::map<std::string, int> outcomes;
  bool all_agree = true;
  for (const auto& path : files) {
    bool found = false;
    const std::string input = read_file(path.string(), found);
    std::printf("%s: ", path.filename().c_str());
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const fuzz::DialogueRun& run = fuzz::run_checked_dialogue(
        reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::string outcome = end_name(run.end);
    if (run.end == fuzz::RunEnd::fatal_report) outcome += " " + std::to_string(run.code);
    std::printf("%s (%.3f s)\n", outcome.c_str(), seconds.count());
    ++outcomes[outcome];
    // A run stopped by the harness has no complete output to compare.
    if (argc == 3 && run.end != fuzz::RunEnd::line_limit && !program_agrees(argv[2], input, run))
      all_agree = false;
  }
  if (!all_agree) return 1;
  std::printf("replayed %zu inputs:", files.size());
  for (const auto& [outcome, count] : outcomes) std::printf(" %d %s;", count, outcome.c_str());
  std::printf("\n");
  return 0;
}
