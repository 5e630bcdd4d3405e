// Stand-in until the correctly rounded functions land: the C library's extended functions
// (x86-64 only, where long double has the layout of extended::Bits).
#include "elementary/elementary.h"

#include <cmath>
#include <cstring>

namespace elementary {
namespace {

long double to_hardware(extended::Bits x) {
  long double value = 0.0L;
  std::memcpy(&value, &x.significand, 8);
  std::memcpy(reinterpret_cast<char*>(&value) + 8, &x.sign_exponent, 2);
  return value;
}

extended::Bits from_hardware(long double value) {
  extended::Bits x;
  std::memcpy(&x.significand, &value, 8);
  std::memcpy(&x.sign_exponent, reinterpret_cast<const char*>(&value) + 8, 2);
  return x;
}

}  // namespace

extended::Bits log(extended::Bits x) {
  return from_hardware(std::log(to_hardware(x)));
}

extended::Bits log2(extended::Bits x) {
  return from_hardware(std::log2(to_hardware(x)));
}

extended::Bits exp(extended::Bits x) {
  return from_hardware(std::exp(to_hardware(x)));
}

extended::Bits exp2(extended::Bits x) {
  return from_hardware(std::exp2(to_hardware(x)));
}

}  // namespace elementary
