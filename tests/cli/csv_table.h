// Reading the CSV output of d2o-table in tests: the optional leading comment line, the column
// names without their units, and the fields of every row (empty fields kept).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CsvTable {
  std::string comment;  // the text after "# " of the leading comment line, if there is one
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> rows;

  // Index of a named column; a test failure and the size of a row if there is none.
  std::size_t column(std::string_view name) const;
  // The field of the named column in a row, read as a double; none when the field is empty.
  std::optional<double> number(std::size_t row, std::string_view name) const;
};

CsvTable parse_csv_table(const std::string& text);

// The number that follows the first occurrence of label in text ("du = " in "... du = 0.5 ..."),
// or NaN if the label is not there.
double number_after(const std::string& text, std::string_view label);
