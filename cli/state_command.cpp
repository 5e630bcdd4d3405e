#include "cli/state_command.h"

#include <CLI/CLI.hpp>
#include <utility>

namespace cli {

const CLI::App* add_state_command(CLI::App& app, std::string& one, std::string& other) {
  std::string pairs;
  for (const StatePair& pair : state_pairs())
    pairs += std::string(pairs.empty() ? "" : ", ") + std::string(pair.first) + " " +
             std::string(pair.second);
  std::string units;
  for (const StateQuantity& q : state_quantities())
    units +=
        std::string(units.empty() ? "" : ", ") + std::string(q.name) + " " + std::string(q.unit);
  CLI::App* sub = app.add_subcommand(
      "state", "Every IAPWS-2017 property of one state, given by two quantities (" + pairs + ")");
  sub->fallthrough();
  sub->footer("Units: " + units +
              "; T may end in C or K, p in kPa, MPa or bar (T=180C p=10bar). Example: d2o-table "
              "state p=1000 T=453.15. The options --format FORMAT, --viscosity FORM, -o FILE may "
              "come before or after the arguments.");
  for (auto [name, text] : {std::pair{"FIRST", &one}, std::pair{"SECOND", &other}})
    sub->add_option(name, *text, "A quantity and its value, NAME=VALUE")
        ->type_name("NAME=VALUE")
        ->required();
  return sub;
}

StateRequest state_request_of(const std::string& one, const std::string& other,
                              d2o::iapws2017::ViscosityForm viscosity, const CLI::App& app) {
  if (app.count("--formulation") && app["--formulation"]->as<std::string>() != "iapws2017")
    throw CLI::ValidationError("--formulation",
                               "a state is computed by IAPWS-2017 alone: --formulation iapws2017");
  ReadStateRequest read = read_state_request(one, other);
  if (!read.error.empty()) throw CLI::ValidationError("state", read.error);
  read.request.viscosity = viscosity;
  return read.request;
}

}  // namespace cli
