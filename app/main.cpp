// d2o: the interactive program that prints tables of the thermodynamic properties of heavy water.
//
// The program's own ends of a run, installed here and nowhere else: the libraries' default is to
// throw, never to end a process.
#include <cstdio>
#include <cstdlib>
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

}  // namespace

int main() {
  console::set_fatal_handler(&report_and_exit);
  console::set_end_handler(&exit_process);
  app::run_dialogue();
}
