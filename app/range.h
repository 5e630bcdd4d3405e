// Range entry and table stepping.
//
// A table runs over one independent variable (temperature in deg C or pressure in kPa) in exact
// integer hundredths: GETRNG asks for the initial, final and step values and scales them to
// 32-bit integers; for_each_step walks the loop integer from the initial to the final value.
#pragma once

#include <cstdint>
#include <string_view>

namespace app {

// Decimal places kept by the range values (10^NDEC is the scale of the loop integers).
inline constexpr std::int32_t NDEC = 2;

// Asks for the initial, final and step value of the variable VNAME (13 characters) and returns
// them times 10^NDEC, truncated toward zero. Remembers the typed values (VBEG, VEND, VSTEP, in
// app/dialogue_state.h) for the next call: a null answer at the initial-value prompt keeps the
// previous initial value. An empty final value means the initial value; an empty step means final
// minus initial; a scaled step of 0 becomes 1. A scaled value that does not fit 32 bits ends the
// run with the "Data format" report.
void GETRNG(std::string_view VNAME, std::int32_t& IBEG, std::int32_t& IEND, std::int32_t& ISTEP,
            const std::int32_t& NDEC);

// Calls body(I) for I = IBEG, IBEG + ISTEP, ... while I has not passed IEND (in the direction of
// the step), and stops instead of wrapping when the next I would leave the 32-bit range.
template <class Body>
void for_each_step(std::int32_t IBEG, std::int32_t IEND, std::int32_t ISTEP, Body&& body) {
  const std::int32_t limit = IEND;
  const std::int32_t step = ISTEP;
  std::int32_t I = IBEG;
  while (step >= 0 ? I <= limit : I >= limit) {
    body(I);
    if (__builtin_add_overflow(I, step, &I)) return;
  }
}

}  // namespace app
