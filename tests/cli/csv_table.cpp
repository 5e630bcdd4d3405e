#include "csv_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "run_command.h"

namespace {

std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = line.find(',', start);
    fields.push_back(line.substr(start, end - start));
    if (end == std::string::npos) return fields;
    start = end + 1;
  }
}

}  // namespace

std::size_t CsvTable::column(std::string_view name) const {
  for (std::size_t k = 0; k < names.size(); ++k)
    if (names[k] == name) return k;
  ADD_FAILURE() << "no column " << name;
  return names.size();
}

std::optional<double> CsvTable::number(std::size_t row, std::string_view name) const {
  const std::size_t k = column(name);
  if (k >= rows.at(row).size() || rows[row][k].empty()) return std::nullopt;
  return std::strtod(rows[row][k].c_str(), nullptr);
}

CsvTable parse_csv_table(const std::string& text) {
  CsvTable table;
  std::vector<std::string> lines = lines_of(text);
  const std::size_t first = 0;
  if (lines.empty()) return table;
  for (const std::string& header : fields_of(lines[first]))
    table.names.push_back(header.substr(0, header.find(" (")));
  for (std::size_t k = first + 1; k < lines.size(); ++k) table.rows.push_back(fields_of(lines[k]));
  return table;
}

double number_after(const std::string& text, std::string_view label) {
  const std::size_t at = text.find(label);
  if (at == std::string::npos) return std::nan("");
  return std::strtod(text.c_str() + at + label.size(), nullptr);
}
