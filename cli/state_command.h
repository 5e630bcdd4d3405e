// The command line of d2o-table state NAME=VALUE NAME=VALUE: its subcommand and its request.
#pragma once

#include <string>

#include "cli/state_request.h"
#include "d2o/iapws2017.h"

namespace CLI {
class App;
}

namespace cli {

// Adds the subcommand "state" to app, its two words going to one and other; returns it, to ask
// whether it was given.
const CLI::App* add_state_command(CLI::App& app, std::string& one, std::string& other);

// The request of the words with the viscosity of --viscosity; throws CLI::ValidationError naming
// what is wrong with them, or a --formulation other than iapws2017 (only IAPWS-2017 has states
// by pairs).
StateRequest state_request_of(const std::string& one, const std::string& other,
                              d2o::iapws2017::ViscosityForm viscosity, const CLI::App& app);

}  // namespace cli
