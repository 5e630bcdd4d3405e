// The key field of the text tables: F7.2 of the stepped decimal is, for every row the legacy
// library can compute, the field the interactive table prints of the 32-bit key it computes
// (the temperature T - 273.15 of T = I / 100 + 273.15 K, or the pressure I / 100 kPa); the text
// tables stay the interactive ones while the key is the decimal.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "cli/double_edit.h"
#include "console/console.h"
#include "props/props.h"

namespace {

std::string decimal_field(std::int32_t I) {
  std::string field(7, '?');
  cli::edit_fixed(I / 100.0, 7, 2, field.data());
  return field;
}

std::string interactive_field(float key) {
  std::string field(7, '?');
  console::edit_f(key, 7, 2, field.data());
  return field;
}

// 3.80 to 370.74 deg C: the temperatures of the saturation curve, and of the single-phase rows.
TEST(KeyFieldTest, TemperaturesOfTheLegacyRows) {
  for (std::int32_t I = 380; I <= 37074; ++I)
    ASSERT_EQ(decimal_field(I), interactive_field(props::celsius(props::temperature_of_step(I, 2))))
        << I;
}

// 0.67 to 21660 kPa: the pressures of the saturation curve (asterisks from 10000 kPa).
TEST(KeyFieldTest, PressuresOfTheLegacyRows) {
  for (std::int32_t I = 67; I <= 2166000; ++I)
    ASSERT_EQ(decimal_field(I), interactive_field(props::pressure_of_step(I, 2))) << I;
}

}  // namespace
