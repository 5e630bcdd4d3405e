// Building column lists at compile time from shared parts, and the layouts of a formulation's
// tables from them.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "cli/table.h"

namespace cli {

// The columns of first followed by those of second.
template <std::size_t N, std::size_t M>
constexpr std::array<Column, N + M> join(const std::array<Column, N>& first,
                                         const std::array<Column, M>& second) {
  std::array<Column, N + M> columns{};
  for (std::size_t k = 0; k < N; ++k) columns[k] = first[k];
  for (std::size_t k = 0; k < M; ++k) columns[N + k] = second[k];
  return columns;
}

// The layouts of the three tables of a formulation from their columns, titled as the interactive
// tables with the words that name the formulation after the title (", IAPWS-2017"); their
// column headers made from the columns.
class FormulationLayouts {
 public:
  FormulationLayouts(std::span<const Column> saturation_t, std::span<const Column> saturation_p,
                     std::span<const Column> single_phase, std::string_view formulation);
  FormulationLayouts(const FormulationLayouts&) = delete;
  FormulationLayouts& operator=(const FormulationLayouts&) = delete;

  const Layout& of(TableKind kind) const { return layouts_[static_cast<std::size_t>(kind)]; }

 private:
  std::array<std::string, 3> titles_;
  std::array<Layout, 3> layouts_;
};

}  // namespace cli
