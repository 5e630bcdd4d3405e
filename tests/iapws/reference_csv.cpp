// Reading the reference tables of the IAPWS-2017 formulation.
#include "tests/iapws/reference_csv.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace iapws2017_test {
namespace {

std::vector<std::string> split_fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
  // A line ending in a comma ends with an empty field.
  if (!line.empty() && line.back() == ',') fields.emplace_back();
  return fields;
}

}  // namespace

std::size_t ReferenceCsv::column(std::string_view name) const {
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i] == name) return i;
  throw std::out_of_range("no column " + std::string(name));
}

const std::string& ReferenceCsv::text(std::size_t row, std::string_view name) const {
  return rows.at(row).at(column(name));
}

double ReferenceCsv::number(std::size_t row, std::string_view name) const {
  return std::strtod(text(row, name).c_str(), nullptr);
}

std::optional<ReferenceCsv> load_reference_csv(std::string_view file_name) {
  return load_csv(std::string(IAPWS_REFERENCE_DIR) + "/" + std::string(file_name));
}

std::optional<ReferenceCsv> load_csv(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  ReferenceCsv csv;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (csv.columns.empty()) {
      csv.columns = split_fields(line);
    } else {
      csv.rows.push_back(split_fields(line));
    }
  }
  return csv;
}

}  // namespace iapws2017_test
