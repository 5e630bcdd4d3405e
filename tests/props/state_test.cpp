// The remembered values of the property routines, reachable from one place: a table row of each
// kind leaves every block changed, and reset_property_state puts every block back to the bytes
// a thread that never called a routine holds.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "props/props.h"
#include "tests/props/stop.h"

namespace {

using Bytes = std::vector<std::byte>;

std::vector<Bytes> block_bytes() {
  std::vector<Bytes> bytes;
  for (const props::RememberedBlock& block : props::remembered_blocks())
    bytes.emplace_back(block.values.begin(), block.values.end());
  return bytes;
}

class PropertyState : public props_test::PropertyTest {};

TEST_F(PropertyState, ResetPutsEveryBlockBackToProgramStart) {
  std::vector<Bytes> at_start;
  std::thread([&] { at_start = block_bytes(); }).join();

  // A saturation row above 591 K (PSD2O, RHOD2O, URD2O) and a single-phase row (AD2O, SD2O).
  props::saturation_row_at_temperature(600.0f);
  props::single_phase_row(1000.0f, 500.0f);
  const std::vector<Bytes> used = block_bytes();
  const auto blocks = props::remembered_blocks();
  for (std::size_t k = 0; k < blocks.size(); ++k)
    EXPECT_NE(used[k], at_start[k]) << blocks[k].routine << " remembered nothing";

  props::reset_property_state();
  const std::vector<Bytes> reset = block_bytes();
  for (std::size_t k = 0; k < blocks.size(); ++k)
    EXPECT_EQ(reset[k], at_start[k]) << blocks[k].routine << " not reset";
}

}  // namespace
