// Building column lists at compile time from shared parts.
#pragma once

#include <array>
#include <cstddef>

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

}  // namespace cli
