// Stand-ins from the C library until the functions of our own replace them.
#include <cmath>

#include "binary64/binary64.h"

namespace binary64 {

double exp(double x) {
  return std::exp(x);
}
double log(double x) {
  return std::log(x);
}
double pow(double x, double y) {
  return std::pow(x, y);
}

}  // namespace binary64
