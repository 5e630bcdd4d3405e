#include "web/page_form.h"

#include <cstdint>
#include <string_view>

#include "cli/decimal.h"
#include "cli/progress.h"
#include "cli/usage_words.h"

namespace web {
namespace {

// The label of a field, as index.html writes it: "From (°C)", "Step (kPa)".
std::string label(std::string_view name, const PageForm& form) {
  const std::string_view unit = form.table == "saturation-p" ? "kPa" : "°C";
  return std::string(name) + " (" + std::string(unit) + ")";
}

// The text as typed, in single quotes, with its control bytes as escapes.
std::string quoted(const std::string& text) {
  std::string shown = "'";
  shown += cli::printable(text);
  shown += '\'';
  return shown;
}

// The line that says why the range field is wrong, or empty when it holds a range value; the
// value, in hundredths, goes to value.
std::string range_error(const std::string& name, const std::string& text, std::int32_t& value) {
  if (text.empty()) return name + " is empty.\n";
  const cli::Hundredths h = cli::parse_hundredths(text);
  value = h.value;
  if (h.error == cli::DecimalError::none) return "";
  return name + ": " + quoted(text) + " " + std::string(cli::describe(h.error)) + ".\n";
}

// The line that says why the fixed pressure is wrong, or empty when it holds a pressure.
std::string pressure_error(const std::string& text) {
  const std::string name = "Fixed pressure (kPa)";
  if (text.empty()) return name + " is empty.\n";
  switch (cli::parse_pressure(text).error) {
    case cli::DecimalError::none:
      return "";
    case cli::DecimalError::out_of_range:
      return name + ": " + quoted(text) + " is out of range.\n";
    default:
      return name + ": " + quoted(text) + " is not a decimal number.\n";
  }
}

}  // namespace

std::string form_errors(const PageForm& form) {
  std::string errors = form.table == "single-phase" ? pressure_error(form.pressure) : "";
  const std::string from = label("From", form), to = label("To", form), step = label("Step", form);
  std::int32_t first = 0, last = 0, increment = 0;
  const std::string range = range_error(from, form.from, first) + range_error(to, form.to, last) +
                            range_error(step, form.step, increment);
  errors += range;
  if (!range.empty()) return errors;
  if (increment == 0) return errors + step + " must not be zero.\n";
  if (cli::rows_of_range(first, last, increment) == 0) {
    const bool up = increment > 0;
    errors += step + ": " + quoted(form.step) + " is " + (up ? "positive" : "negative") + " but " +
              to + " " + quoted(form.to) + " is " + (up ? "below " : "above ") + from + " " +
              quoted(form.from) + ": the table has no row.\n";
  }
  return errors;
}

std::vector<std::string> form_arguments(const PageForm& form) {
  std::vector<std::string> words = {form.table, "--formulation", form.formulation};
  if (!form.viscosity.empty()) words.insert(words.end(), {"--viscosity", form.viscosity});
  words.push_back("--");
  if (form.table == "single-phase") words.push_back(form.pressure);
  words.insert(words.end(), {form.from, form.to, form.step});
  return words;
}

}  // namespace web
