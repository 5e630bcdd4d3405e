// std::bit_cast, also with a C++ library that has none (emscripten's libc++ 13): the compiler's
// builtin that the library's own is made of.
#pragma once

#include <bit>

namespace extended {

template <typename To, typename From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From), "a bit_cast keeps the size");
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

}  // namespace extended
