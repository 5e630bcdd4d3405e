#include "tests/props/stop.h"

#include "console/console.h"
#include "console/fatal.h"
#include "console/fpmath.h"
#include "console/guard.h"
#include "props/state.h"

namespace props_test {

std::string Stop::screen() const {
  return output + console::fatal_report(code, message, 0);
}

std::optional<Stop> stop_of(const std::function<void()>& body) {
  const console::Guard guard;
  try {
    body();
    console::check_fp_conditions();
  } catch (const console::FatalError& fatal) {
    return Stop{guard.captured(), fatal.code(), fatal.message()};
  }
  return std::nullopt;
}

void PropertyTest::SetUp() {
  props::reset_property_state();
  console::reset_console_state();
  console::clear_fp_conditions();
}

}  // namespace props_test
