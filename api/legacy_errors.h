// The failures of the legacy property routines as d2o::Error: the kind and the words from the
// cause the routine recorded, the code, message, status and diagnostic from the program's report.
#pragma once

#include "console/fatal.h"
#include "d2o/d2o.h"

namespace d2o::detail {

// What a public function was given, so that a refusal is told in terms of its arguments: the
// saturation temperature of a pressure refuses the pressure, not the estimate that left the
// curve.
struct Arguments {
  enum class Given { temperature, pressure, state } given;
  float P = 0.0f;  // kPa, when given a pressure or a state
  float T = 0.0f;  // K, when given a temperature or a state
};

// The error a fatal condition of the routines becomes for a call given these arguments.
Error legacy_error(const console::FatalError& fatal, const Arguments& arguments);

// Throws invalid_argument (code 2136, the indefinite value) unless every argument is finite.
void require_finite(const Arguments& arguments);

}  // namespace d2o::detail
