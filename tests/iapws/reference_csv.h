// Reading the reference tables of the IAPWS-2017 formulation (CSV files with '#' comment lines,
// one header line of column names, then rows of values).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace iapws2017_test {

struct ReferenceCsv {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;

  // Index of a named column; throws std::out_of_range if there is none.
  std::size_t column(std::string_view name) const;
  double number(std::size_t row, std::string_view name) const;
  const std::string& text(std::size_t row, std::string_view name) const;
};

// The file of that name in the reference folder given to the build, or nothing if it is absent.
std::optional<ReferenceCsv> load_reference_csv(std::string_view file_name);

// The file at path, or nothing if it is absent.
std::optional<ReferenceCsv> load_csv(const std::string& path);

}  // namespace iapws2017_test
