// Checking a function at many arguments against MPFR, with a tally of the fast
// approximation's error, of the arguments whose rounding it leaves to the precise one, and of
// those whose results lie closest to a midpoint.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/elementary/functions.h"

namespace elementary_test {

std::string hex(extended::Bits x);

struct Tally {
  long tried = 0;
  long wrong = 0;
  long undecided = 0;      // by the fast approximation
  double worst_error = 0;  // of the fast approximation, in units of the last place
  std::vector<std::pair<double, extended::Bits>> hardest;  // distance to a midpoint, argument
  std::vector<extended::Bits> undecided_arguments;
};

// Checks f at x: the result and the conditions raised against MPFR, the fast approximation's
// rounding test and, when measure is set, its error against MPFR at 320 bits.
void check(const Function& f, extended::Bits x, Tally& tally, bool measure);

// Checks the precise approximation at the hardest and the undecided arguments, prints the
// figures of the tally under the name of the range, and expects no wrong result.
void finish(const Function& f, const char* range, Tally& tally);

}  // namespace elementary_test
