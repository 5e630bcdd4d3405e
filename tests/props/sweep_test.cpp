// Sweep of the saturated-state routines over every temperature the temperature-based table can
// produce from 591 K to 643.89 K (loop integers 31785 to 37074 hundredths), in the table's call
// order. Every call must end: with a positive finite value, or with a stop of the density
// solver (code 2104). Prints the largest pass counts of both iterations and where the calls
// stop instead of returning.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>

#include "props/props.h"
#include "tests/props/stop.h"

namespace {

using props::property_counters;

struct Routine {
  const char* name;
  float (*f)(float);
  std::uint32_t most_dieterici = 0, most_newton = 0;
  float most_newton_at = 0.0f;
};

class Sweep : public props_test::PropertyTest {};

TEST_F(Sweep, SaturatedStatesFrom591KToTheCriticalPoint) {
  Routine routines[] = {{"VFD2O", props::VFD2O},
                        {"HFD2O", props::HFD2O},
                        {"VGD2O", props::VGD2O},
                        {"HGD2O", props::HGD2O}};
  for (std::int32_t I = 31785; I <= 37074; ++I) {
    const float T = props::temperature_of_step(I, 2);
    for (Routine& r : routines) {
      float value = 0.0f;
      const auto stop = props_test::stop_of([&] { value = r.f(T); });
      if (stop) {
        const bool no_guess = stop->output.find("NO GUESS") != std::string::npos;
        std::cout << "  " << r.name << " stops at I = " << I << " (" << T << " K) with code "
                  << stop->code << (no_guess ? ", no guess" : ", no convergence") << "\n";
        EXPECT_EQ(stop->code, 2104) << r.name << " at " << T;
        props::reset_property_state();
        continue;
      }
      EXPECT_TRUE(std::isfinite(value) && value > 0.0f) << r.name << " at " << T;
      const auto& c = property_counters();
      if (c.last_dieterici_passes > r.most_dieterici) r.most_dieterici = c.last_dieterici_passes;
      if (c.last_newton_passes > r.most_newton) {
        r.most_newton = c.last_newton_passes;
        r.most_newton_at = T;
      }
    }
  }
  for (const Routine& r : routines)
    std::cout << "  " << r.name << ": at most " << r.most_dieterici << " Dieterici passes, "
              << r.most_newton << " Newton passes (" << r.most_newton_at << " K)\n";
}

}  // namespace
