#include "cli/state_output.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace cli {
namespace {

namespace api = d2o::iapws2017;

// A number of a state: its name, unit and member.
struct StateField {
  std::string_view name;
  std::string_view unit;
  double api::State::*member;
};

constexpr StateField kFields[] = {
    {"x", "1", &api::State::x},
    {"p", "kPa", &api::State::p},
    {"T", "K", &api::State::T},
    {"rho", "kg/m3", &api::State::rho},
    {"v", "m3/kg", &api::State::v},
    {"u", "kJ/kg", &api::State::u},
    {"h", "kJ/kg", &api::State::h},
    {"s", "kJ/(kg K)", &api::State::s},
    {"cv", "kJ/(kg K)", &api::State::cv},
    {"cp", "kJ/(kg K)", &api::State::cp},
    {"w", "m/s", &api::State::w},
    {"mu", "µPa s", &api::State::mu},
    {"k", "mW/(m K)", &api::State::k},
    {"nu", "mm2/s", &api::State::nu},
    {"a", "mm2/s", &api::State::a},
    {"Pr", "1", &api::State::Pr},
    {"sigma", "mN/m", &api::State::sigma},
    {"kappa_T", "1/MPa", &api::State::kappa_T},
    {"alpha_p", "1/K", &api::State::alpha_p},
    {"mu_JT", "K/MPa", &api::State::mu_JT},
    {"isentropic_exponent", "1", &api::State::isentropic_exponent},
    {"internal_pressure", "MPa", &api::State::internal_pressure},
};

// The shortest decimal of the value, or empty for NaN.
std::string number(double value) {
  if (std::isnan(value)) return "";
  char text[kMaxDoubleText];
  return std::string(text, write_shortest(value, text));
}

// Which transport properties are extrapolations: "mu", "k", "mu k" or empty.
std::string extrapolated(const api::State& state) {
  std::string words = state.mu_extrapolated ? "mu" : "";
  if (state.k_extrapolated) words += words.empty() ? "k" : " k";
  return words;
}

// The states written: the requested one, then the saturated phases of a two-phase state.
std::vector<std::pair<std::string_view, const api::State*>> states_of(const StateOutcome& o) {
  std::vector<std::pair<std::string_view, const api::State*>> states;
  if (!o.state) return states;
  states.emplace_back("requested", &*o.state);
  if (o.saturation) {
    states.emplace_back("saturated liquid", &o.saturation->liquid);
    states.emplace_back("saturated vapour", &o.saturation->vapour);
  }
  return states;
}

// text as a JSON string, quotes included (the words here hold no control bytes but a message).
std::string json_string(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    if (static_cast<unsigned char>(c) < 0x20) {
      constexpr char kHex[] = "0123456789abcdef";
      quoted += "\\u00";
      quoted += kHex[(c >> 4) & 0xf];
      quoted += kHex[c & 0xf];
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string viscosity_name(api::ViscosityForm form) {
  return form == api::ViscosityForm::industrial ? "industrial" : "full";
}

// Where a column of numbers aligns: the width of its text before the decimal point (or the
// exponent, or the end).
std::size_t before_point(std::string_view text) {
  const std::size_t point = text.find_first_of(".e");
  return point == std::string_view::npos ? text.size() : point;
}

std::string text_output(const StateRequest& request, const StateOutcome& outcome) {
  std::string out = "IAPWS-2017 state at " + state_request_words(request) + "\n";
  const auto states = states_of(outcome);
  if (states.empty()) return out;

  // The lines as cells: name, unit, then one value per state.
  std::vector<std::vector<std::string>> lines;
  std::vector<std::string> heading = {"property", "unit"};
  for (const auto& [name, state] : states) heading.emplace_back(name);
  lines.push_back(heading);
  std::vector<std::string> phase = {"phase", ""};
  for (const auto& [name, state] : states) phase.emplace_back(api::phase_name(state->phase));
  lines.push_back(phase);
  for (const StateField& field : kFields) {
    std::vector<std::string> line = {std::string(field.name), std::string(field.unit)};
    for (const auto& [name, state] : states) line.push_back(number(state->*field.member));
    lines.push_back(line);
  }
  std::vector<std::string> flags = {"extrapolated", ""};
  for (const auto& [name, state] : states) flags.push_back(extrapolated(*state));
  lines.push_back(flags);

  // The numbers of each state's column aligned on their decimal points, the words (heading,
  // phase, flags) on the left.
  const std::size_t first_number = 2, after_numbers = lines.size() - 1;
  const auto width = [](const std::string& cell) {
    std::size_t n = 0;
    for (const char c : cell) n += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
    return n;
  };
  for (std::size_t c = 0; c < heading.size(); ++c) {
    std::size_t left = 0;
    if (c >= 2) {
      for (std::size_t r = first_number; r < after_numbers; ++r)
        left = std::max(left, before_point(lines[r][c]));
      for (std::size_t r = first_number; r < after_numbers; ++r)
        if (!lines[r][c].empty()) lines[r][c].insert(0, left - before_point(lines[r][c]), ' ');
    }
    std::size_t column = 0;
    for (const auto& line : lines) column = std::max(column, width(line[c]));
    for (auto& line : lines)
      if (c + 1 < heading.size()) line[c].append(column - width(line[c]) + 2, ' ');
  }
  out += '\n';
  for (const auto& line : lines) {
    std::string text;
    for (const std::string& cell : line) text += cell;
    text.erase(text.find_last_not_of(' ') + 1);
    out += text + '\n';
  }
  out += "\nu, h and s are 0 for the saturated liquid at the triple point (276.969 K); viscosity " +
         viscosity_name(request.viscosity) + ".\n";
  return out;
}

std::string csv_output(const StateOutcome& outcome) {
  std::string out = "state,phase";
  for (const StateField& field : kFields)
    out.append(",").append(field.name).append(" (").append(field.unit).append(")");
  out += ",extrapolated\n";
  for (const auto& [name, state] : states_of(outcome)) {
    out.append(name).append(",").append(api::phase_name(state->phase));
    for (const StateField& field : kFields) out.append(",").append(number(state->*field.member));
    out.append(",").append(extrapolated(*state)).append("\n");
  }
  return out;
}

std::string json_output(const StateRequest& request, const StateOutcome& outcome) {
  std::string out = "{\n  \"formulation\": \"iapws2017\",\n  \"viscosity\": " +
                    json_string(viscosity_name(request.viscosity)) + ",\n  \"request\": {" +
                    json_string(request.pair->first) + ": " + number(request.first) + ", " +
                    json_string(request.pair->second) + ": " + number(request.second) +
                    "},\n  \"units\": {";
  bool first = true;
  for (const StateField& field : kFields) {
    out += (first ? "" : ", ") + json_string(field.name) + ": " + json_string(field.unit);
    first = false;
  }
  out += "}";
  for (const auto& [name, state] : states_of(outcome)) {
    std::string key(name);
    std::replace(key.begin(), key.end(), ' ', '_');
    out +=
        ",\n  " + json_string(key) + ": {\"phase\": " + json_string(api::phase_name(state->phase));
    for (const StateField& field : kFields) {
      const std::string value = number(state->*field.member);
      out += ", " + json_string(field.name) + ": " + (value.empty() ? "null" : value);
    }
    const std::string flags = extrapolated(*state);
    out +=
        ", \"extrapolated\": " + (flags.empty() ? std::string("null") : json_string(flags)) + "}";
  }
  if (!outcome.failure.empty()) out += ",\n  \"error\": " + json_string(outcome.failure);
  return out + "\n}\n";
}

}  // namespace

StateOutcome compute_state(const StateRequest& request) {
  StateOutcome outcome;
  try {
    const StatePair& pair = *request.pair;
    outcome.state = pair.state(request.first, request.second, request.viscosity);
    if (outcome.state->phase == api::Phase::two_phase) {
      // The saturation the library's two-phase state lies at: at a temperature for the pairs of
      // T or rho (an isotherm, an isochore), else at a pressure (an isobar; an isentrope's state
      // of (h, s) is state_ps's).
      const auto has = [&](std::string_view name) {
        return pair.first == name || pair.second == name;
      };
      const bool by_temperature = has("T") || has("rho");
      outcome.saturation = by_temperature
                               ? api::saturation_by_temperature(outcome.state->T, request.viscosity)
                               : api::saturation_by_pressure(outcome.state->p, request.viscosity);
    }
  } catch (const d2o::Error& error) {
    outcome = {};
    outcome.failure = "state: " + error.message();
  }
  return outcome;
}

std::string state_output(OutputFormat format, const StateRequest& request,
                         const StateOutcome& outcome) {
  switch (format) {
    case OutputFormat::csv:
      return csv_output(outcome);
    case OutputFormat::json:
      return json_output(request, outcome);
    case OutputFormat::text:
      break;
  }
  return text_output(request, outcome);
}

}  // namespace cli
