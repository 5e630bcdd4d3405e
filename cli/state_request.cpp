#include "cli/state_request.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

#include "cli/usage_words.h"
#include "cli/writer.h"
#include "platform/decimal_conversion.h"

namespace cli {
namespace {

namespace api = d2o::iapws2017;

constexpr StateQuantity kQuantities[] = {
    {"p", "kPa"},   {"T", "K"},         {"rho", "kg/m3"}, {"u", "kJ/kg"},
    {"h", "kJ/kg"}, {"s", "kJ/(kg K)"}, {"x", "1"},
};

constexpr StatePair kPairs[] = {
    {"p", "T", api::state_pt}, {"T", "rho", api::state_trho}, {"p", "h", api::state_ph},
    {"p", "s", api::state_ps}, {"p", "u", api::state_pu},     {"rho", "u", api::state_rhou},
    {"h", "s", api::state_hs}, {"p", "x", api::state_px},     {"T", "x", api::state_tx},
};

// A decimal number as sign, digits and a power of ten: value = (negative ? -1 : 1) * digits *
// 10^exponent.
struct Decimal {
  bool negative = false;
  std::string digits;  // without leading zeros; empty for zero
  long exponent = 0;
};

// The text [+-]digits[.digits][(e|E)[+-]digits] (digits on at least one side of the point) as
// a Decimal, or none.
std::optional<Decimal> decimal_of(std::string_view text) {
  Decimal d;
  std::size_t k = 0;
  if (k < text.size() && (text[k] == '+' || text[k] == '-')) d.negative = text[k++] == '-';
  bool any = false, point = false;
  for (; k < text.size(); ++k) {
    const char c = text[k];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      any = true;
      if (!(d.digits.empty() && c == '0')) d.digits += c;
      if (point) --d.exponent;
    } else {
      break;
    }
  }
  if (!any) return std::nullopt;
  if (k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
    ++k;
    bool minus = false;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) minus = text[k++] == '-';
    if (k == text.size()) return std::nullopt;
    long power = 0;
    for (; k < text.size(); ++k) {
      if (text[k] < '0' || text[k] > '9') return std::nullopt;
      power = std::min(power * 10 + (text[k] - '0'), 100000L);
    }
    d.exponent += minus ? -power : power;
  }
  if (k != text.size()) return std::nullopt;
  return d;
}

// The digits of a and b (no leading zeros) compared as integers.
int compare_digits(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b) < 0 ? -1 : a.compare(b) > 0 ? 1 : 0;
}

// a + b and a - b (a >= b) of digit strings, without leading zeros.
std::string add_digits(const std::string& a, const std::string& b) {
  std::string sum;
  int carry = 0;
  for (std::size_t k = 0; k < std::max(a.size(), b.size()) || carry; ++k) {
    const int x = (k < a.size() ? a[a.size() - 1 - k] - '0' : 0) +
                  (k < b.size() ? b[b.size() - 1 - k] - '0' : 0) + carry;
    sum += static_cast<char>('0' + x % 10);
    carry = x / 10;
  }
  std::reverse(sum.begin(), sum.end());
  return sum;
}
std::string subtract_digits(const std::string& a, const std::string& b) {
  std::string difference;
  int borrow = 0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    int x = (a[a.size() - 1 - k] - '0') - (k < b.size() ? b[b.size() - 1 - k] - '0' : 0) - borrow;
    borrow = x < 0;
    difference += static_cast<char>('0' + x + 10 * borrow);
  }
  while (difference.size() > 1 && difference.back() == '0') difference.pop_back();
  std::reverse(difference.begin(), difference.end());
  return difference == "0" ? "" : difference;
}

// a + b exactly.
Decimal sum(Decimal a, Decimal b) {
  if (a.digits.empty()) return b;
  if (b.digits.empty()) return a;
  const long exponent = std::min(a.exponent, b.exponent);
  a.digits.append(static_cast<std::size_t>(a.exponent - exponent), '0');
  b.digits.append(static_cast<std::size_t>(b.exponent - exponent), '0');
  Decimal s;
  s.exponent = exponent;
  if (a.negative == b.negative) {
    s.negative = a.negative;
    s.digits = add_digits(a.digits, b.digits);
  } else {
    const bool a_larger = compare_digits(a.digits, b.digits) >= 0;
    s.negative = a_larger ? a.negative : b.negative;
    s.digits = a_larger ? subtract_digits(a.digits, b.digits) : subtract_digits(b.digits, a.digits);
  }
  return s;
}

// The nearest double to the decimal.
double nearest_double(const Decimal& d) {
  const std::string text = (d.negative ? "-" : "") + (d.digits.empty() ? "0" : d.digits) + "e" +
                           std::to_string(d.exponent);
  double value = 0.0;
  platform::decimal_from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// A unit a value may be typed in, and how it becomes the library's: times 10^power, then plus
// offset (an exact decimal).
struct TypedUnit {
  std::string_view quantity;
  std::string_view suffix;
  long power;
  std::string_view offset;
};

constexpr TypedUnit kTypedUnits[] = {
    {"p", "kPa", 0, ""}, {"p", "MPa", 3, ""},      {"p", "bar", 2, ""},
    {"T", "K", 0, ""},   {"T", "°C", 0, "273.15"}, {"T", "C", 0, "273.15"},
};

// Why the value text is not a value of the quantity, or empty; the value in the library's unit.
std::string value_of(const StateQuantity& quantity, std::string_view text, double& value) {
  std::string_view number = text;
  const TypedUnit* unit = nullptr;
  for (const TypedUnit& u : kTypedUnits) {
    if (u.quantity == quantity.name && text.size() > u.suffix.size() && text.ends_with(u.suffix)) {
      unit = &u;
      number = text.substr(0, text.size() - u.suffix.size());
      break;
    }
  }
  if (!number.empty() && number.back() == ' ') number.remove_suffix(1);
  std::optional<Decimal> decimal = decimal_of(number);
  if (!decimal) {
    std::string units;
    for (const TypedUnit& u : kTypedUnits)
      if (u.quantity == quantity.name)
        units += std::string(units.empty() ? "" : ", ") + "'" + std::string(u.suffix) + "'";
    return "'" + printable(text) + "' is not a number for " + std::string(quantity.name) + " (" +
           std::string(quantity.unit) + (units.empty() ? "" : "; or a number and " + units) + ")";
  }
  if (unit) {
    if (!decimal->digits.empty()) decimal->exponent += unit->power;
    if (!unit->offset.empty()) decimal = sum(*decimal, *decimal_of(unit->offset));
  }
  value = nearest_double(*decimal);
  return "";
}

const StateQuantity* quantity_named(std::string_view name) {
  if (name == "P") name = "p";
  for (const StateQuantity& q : kQuantities)
    if (q.name == name) return &q;
  return nullptr;
}

std::string pair_list() {
  std::string list;
  for (const StatePair& pair : kPairs)
    list += std::string(list.empty() ? "" : ", ") + "(" + std::string(pair.first) + ", " +
            std::string(pair.second) + ")";
  return list;
}

// One NAME=VALUE word.
struct GivenValue {
  const StateQuantity* quantity = nullptr;
  double value = 0.0;
};

std::string given_value(std::string_view word, GivenValue& given) {
  const std::size_t equals = word.find('=');
  if (equals == std::string_view::npos)
    return "'" + printable(word) + "' is not NAME=VALUE, such as p=1000 or T=453.15";
  const std::string_view name = word.substr(0, equals);
  given.quantity = quantity_named(name);
  if (!given.quantity) {
    std::vector<std::string_view> names;
    for (const StateQuantity& q : kQuantities) names.push_back(q.name);
    const std::string near = nearest(name, names);
    std::string all;
    for (const std::string_view n : names)
      all += std::string(all.empty() ? "" : ", ") + std::string(n);
    return "'" + printable(name) + "' is not a quantity of a state" +
           (near.empty() ? ": " + all : " (did you mean " + near + "?)");
  }
  return value_of(*given.quantity, word.substr(equals + 1), given.value);
}

}  // namespace

std::span<const StateQuantity> state_quantities() {
  return kQuantities;
}

std::span<const StatePair> state_pairs() {
  return kPairs;
}

ReadStateRequest read_state_request(std::string_view one, std::string_view other) {
  ReadStateRequest read;
  GivenValue a, b;
  for (const auto& [word, given] : {std::pair{one, &a}, std::pair{other, &b}}) {
    read.error = given_value(word, *given);
    if (!read.error.empty()) return read;
  }
  if (a.quantity == b.quantity) {
    read.error =
        std::string(a.quantity->name) + " is given twice: give two quantities, " + pair_list();
    return read;
  }
  for (const StatePair& pair : kPairs) {
    const bool in_order = pair.first == a.quantity->name && pair.second == b.quantity->name;
    const bool reversed = pair.first == b.quantity->name && pair.second == a.quantity->name;
    if (!in_order && !reversed) continue;
    read.request.pair = &pair;
    read.request.first = in_order ? a.value : b.value;
    read.request.second = in_order ? b.value : a.value;
    return read;
  }
  read.error = "no state by (" + std::string(a.quantity->name) + ", " +
               std::string(b.quantity->name) + "): the pairs are " + pair_list();
  return read;
}

std::string state_request_words(const StateRequest& request) {
  std::string words;
  for (const auto& [name, value] : {std::pair{request.pair->first, request.first},
                                    std::pair{request.pair->second, request.second}}) {
    char text[kMaxDoubleText];
    const StateQuantity* quantity = quantity_named(name);
    words += std::string(words.empty() ? "" : ", ") + std::string(name) + " = " +
             std::string(text, write_shortest(value, text)) +
             (quantity->unit == "1" ? "" : " " + std::string(quantity->unit));
  }
  return words;
}

}  // namespace cli
