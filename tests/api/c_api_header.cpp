// The C interface's header compiled as C++, beside the C test that calls this.
#include <d2o/c_api.h>

extern "C" int c_api_header_compiles_as_cxx(void) {
  d2o_iapws2017_state state{};
  return d2o_iapws2017_state_pt(1000.0, 400.0, &state) == D2O_OK && state.phase == D2O_PHASE_LIQUID;
}
