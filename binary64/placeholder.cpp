// Stand-ins from the C library until the functions of our own replace them.
#include <cmath>

#include "binary64/binary64.h"

namespace binary64 {

double expm1(double x) {
  return std::expm1(x);
}
double atan(double x) {
  return std::atan(x);
}

}  // namespace binary64
