// d2o: the interactive program that prints tables of the thermodynamic properties of heavy water.
//
// The program's own ends of a run, installed here and nowhere else: the libraries' default is to
// throw, never to end a process.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "app/dialogue.h"
#include "console/console.h"
#include "console/fatal.h"

namespace {

[[noreturn]] void exit_process() {
  console::flush_output();
  std::fflush(stdout);
  std::_Exit(0);
}

// The fatal-error report, written to standard output unbuffered and outside the console line
// discipline, then the end of the process with exit status 0.
[[noreturn]] void report_and_exit(std::uint16_t code, std::string_view message,
                                  std::uint16_t status) {
  console::byte_sink().put(console::fatal_report(code, message, status));
  exit_process();
}

// Ends the run when standard output cannot take the output: the table the user asked for is
// lost, so the exit status is 1. A reader that has gone away (EPIPE, seen when SIGPIPE is
// ignored; by default the signal itself ends the process) ends it quietly, as Unix tools do;
// any other error is named in one line on standard error, such as
// "d2o: write error: No space left on device".
[[noreturn]] void end_on_output_failure(int error) {
  if (error != EPIPE) {
    const std::string line = std::string("d2o: write error: ") + std::strerror(error) + "\n";
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
  }
  std::_Exit(1);
}

}  // namespace

int main() {
  console::set_output_lost_handler(&end_on_output_failure);
  console::set_fatal_handler(&report_and_exit);
  console::set_end_handler(&exit_process);
  app::run_dialogue();
}
