#include "app/range.h"

#include <cmath>

#include "app/dialogue_state.h"
#include "console/console.h"
#include "console/fatal.h"
#include "console/fpmath.h"

namespace app {
namespace {

// 10^n as an integer power of 32-bit integers.
std::int32_t scale_of(std::int32_t n) {
  std::int32_t scale = 1;
  for (std::int32_t k = 0; k < n; ++k) scale *= 10;
  return scale;
}

// value * scale, formed exactly and truncated toward zero. A result of 2^31 or more in
// magnitude has no 32-bit loop integer: that input is reported like a number out of range.
std::int32_t scaled(float value, std::int32_t scale) {
  const double product = std::trunc(static_cast<double>(value) * scale);
  if (!(std::fabs(product) < 2147483648.0)) console::FATAL(console::fatal::data_format);
  return static_cast<std::int32_t>(product);
}

}  // namespace

void GETRNG(std::string_view VNAME, std::int32_t& IBEG, std::int32_t& IEND, std::int32_t& ISTEP,
            const std::int32_t& NDEC) {
  DialogueState::TypedRange& typed = dialogue_state.typed;
  console::WRITEF("(1X,'Initial ',A13,': ',$)", {VNAME});
  console::READL(typed.VBEG);
  console::WRITEF("(1X,'  Final ',A13,': ',$)", {VNAME});
  console::READF("(F9.0)", {typed.VEND});
  console::WRITEF("(1X,'   Step ',A13,': ',$)", {VNAME});
  console::READF("(F9.0)", {typed.VSTEP});

  if (typed.VEND == 0.0f) typed.VEND = typed.VBEG;
  if (typed.VSTEP == 0.0f) {
    // Exact in extended precision and rounded once to 32 bits, as a 32-bit subtraction.
    typed.VSTEP =
        static_cast<float>(extended::Extended(typed.VEND) - extended::Extended(typed.VBEG));
    console::check_fp_conditions();  // the difference of two huge values overflows: 2101
  }

  const std::int32_t scale = scale_of(NDEC);
  IBEG = scaled(typed.VBEG, scale);
  IEND = scaled(typed.VEND, scale);
  ISTEP = scaled(typed.VSTEP, scale);
  if (ISTEP == 0) ISTEP = 1;
}

}  // namespace app
