// Runs the built d2o-table command with arguments and collects what it writes.
#pragma once

#include <string>
#include <vector>

struct CommandRun {
  std::string out;       // every byte written to standard output
  std::string err;       // every byte written to standard error
  int exit_status = -1;  // the exit status, or -1 if the command did not exit normally
};

// Runs the program at path with the arguments, standard input empty.
CommandRun run_command(const std::string& path, const std::vector<std::string>& args);

// The whole content of a file, or an empty string if it cannot be read.
std::string file_content(const std::string& path);

// The lines of text split at LF (a final LF does not start another line).
std::vector<std::string> lines_of(const std::string& text);
