// The bits of a float or double as an unsigned integer of its width and back, as std::bit_cast,
// which not every C++ library of the platforms has yet (emscripten's).
#pragma once

namespace extended {

template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}

}  // namespace extended
