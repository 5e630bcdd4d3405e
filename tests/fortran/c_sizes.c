/* The sizes of the C interface's structs as C lays them out, for the Fortran test to compare its
 * interoperable types with. */
#include <d2o/c_api.h>
#include <stddef.h>

size_t d2o_test_state_size(void) {
  return sizeof(d2o_iapws2017_state);
}

size_t d2o_test_saturation_size(void) {
  return sizeof(d2o_iapws2017_saturation);
}

size_t d2o_test_saturation_slopes_size(void) {
  return sizeof(d2o_iapws2017_saturation_slopes);
}
