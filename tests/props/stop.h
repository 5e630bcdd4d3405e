// Test support: runs property calls under the console's guard (console/guard.h), with the
// console output captured and a fatal error turned into an exception, so a test sees whether a
// call returned or ended the run, and with what.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace props_test {

// How a call ended the run: the console bytes written before the fatal report, then the code
// and message of the report.
struct Stop {
  std::string output;
  std::uint16_t code;
  std::string message;
  // Everything the program would have written: the output, then the four-line report.
  std::string screen() const;
};

// Runs body; the Stop if it ended the run, nothing if it returned. Floating-point conditions
// left pending by body count as ending it, as they would at the program's next write.
std::optional<Stop> stop_of(const std::function<void()>& body);

// Every test starts from program start: no remembered property values, a fresh console.
class PropertyTest : public ::testing::Test {
 protected:
  void SetUp() override;
};

}  // namespace props_test
