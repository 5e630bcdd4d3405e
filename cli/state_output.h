// One IAPWS-2017 state of d2o-table state: computed from its request, and written as text, CSV or
// JSON. A state in the two-phase region comes with its two saturated phases.
#pragma once

#include <d2o/iapws2017.h>

#include <optional>
#include <string>

#include "cli/state_request.h"
#include "cli/writer.h"

namespace cli {

struct StateOutcome {
  std::optional<d2o::iapws2017::State> state;  // none when the library refused it
  // The saturated liquid and vapour of a two-phase state (0 <= x <= 1), at its pressure when
  // the pair has one, else at its temperature.
  std::optional<d2o::iapws2017::Saturation> saturation;
  // Empty when the state was computed; otherwise the one-line message, the library's words:
  // "state: iapws2017: temperature 100 K outside 210 to 825 K".
  std::string failure;
};

// The state of the request; a refusal of the library becomes the outcome's failure.
StateOutcome compute_state(const StateRequest& request);

// The bytes of the outcome in the format. Text: a title naming the request, then one line per
// property (name, unit, value; with the saturated phases beside the state), aligned on the
// decimal point. CSV: a header of names with units, then the state's line ("requested") and
// those of its saturated phases. JSON: one object with the request, the units and the states,
// or an "error" member. Every number is the shortest decimal that reads back to the double;
// a value that does not apply (NaN) is an empty field, a blank or null. A refused state gives
// the title alone, the CSV header alone, or the JSON object with its error.
std::string state_output(OutputFormat format, const StateRequest& request,
                         const StateOutcome& outcome);

}  // namespace cli
