// One IAPWS-2017 state asked for on the command line (d2o-table state p=1000 T=453.15): the
// quantities a state may be given by, the pairs the library computes a state from, and the
// request read from two NAME=VALUE words.
#pragma once

#include <d2o/iapws2017.h>

#include <span>
#include <string>
#include <string_view>

namespace cli {

// A quantity a state may be given by: its name on the command line and in the outputs, and its
// unit, the library's.
struct StateQuantity {
  std::string_view name;
  std::string_view unit;
};

// A pair the library computes a state from: the names of its two quantities in the order the
// function takes them, and the function. A new pair of the library is one more entry of
// state_pairs().
struct StatePair {
  std::string_view first, second;
  d2o::iapws2017::State (*state)(double, double, d2o::iapws2017::ViscosityForm);
};

// The quantities a state may be given by: p, T, rho, u, h, s, x.
std::span<const StateQuantity> state_quantities();
// The pairs: (p, T), (T, rho), (p, h), (p, s), (p, u), (rho, u), (h, s), (p, x), (T, x).
std::span<const StatePair> state_pairs();

struct StateRequest {
  const StatePair* pair = nullptr;
  double first = 0.0, second = 0.0;  // in the pair's order, the library's units
  d2o::iapws2017::ViscosityForm viscosity = d2o::iapws2017::ViscosityForm::full;
};

// The request read from two words NAME=VALUE, in either order. A value is a decimal number in
// the quantity's unit, or a temperature followed by C, °C or K, or a pressure followed by kPa,
// MPa or bar; the conversion is exact in decimal, then rounded once. P stands for p. error says
// in one line what is wrong with the words (empty when the request is good).
struct ReadStateRequest {
  StateRequest request;
  std::string error;
};
ReadStateRequest read_state_request(std::string_view one, std::string_view other);

// "p = 1000 kPa, T = 453.15 K": the request's values in the library's units.
std::string state_request_words(const StateRequest& request);

}  // namespace cli
