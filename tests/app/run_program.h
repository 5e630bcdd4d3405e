// Runs the built d2o program with a given standard input and collects what it writes.
#pragma once

#include <string>

struct ProgramRun {
  std::string output;  // every byte written to standard output
  int exit_status;     // the exit status, or -1 if the program did not exit normally
};

// Runs the program at path with input as its whole standard input.
ProgramRun run_program(const std::string& path, const std::string& input);

// Reads a whole file; an absent file gives an empty string and sets found to false.
std::string read_file(const std::string& path, bool& found);
