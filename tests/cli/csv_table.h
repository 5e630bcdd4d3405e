// Reading the CSV output of d2o-table in tests: the column names of its first line without their
// units, and the fields of every row (empty fields kept; the tests' tables have no quoted field).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CsvTable {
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
