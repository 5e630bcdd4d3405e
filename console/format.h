// Compiled format specifications.
//
// A format text such as "(1X,F7.2,2(3X,F6.1))" is compiled once into a flat list of descriptors
// and kept in a per-thread cache keyed by the text; the writer and the readers walk the compiled
// form and never look at the text again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// One element of a compiled format.
struct Descriptor {
  enum class Kind : std::uint8_t {
    text,         // quoted text: literal characters [text_begin, text_begin + text_length)
    blanks,       // nX: count blanks
    slash,        // "/": end of the record (write) or of the input line (read)
    dollar,       // "$": processing stops, the record stays open
    a,            // A or Aw; width 0 means "the length of the item"
    f,            // Fw.d
    group_open,   // r( : partner is the index of the matching group_close
    group_close,  // )  : partner is the index of the matching group_open
    end,          // the final ")"
  };
  Kind kind;
  // Repeat count of a data descriptor or group, the blank count of nX; 1 otherwise.
  int count = 1;
  int width = 0;
  int decimals = 0;
  int partner = 0;
  int text_begin = 0;
  int text_length = 0;
};

// The compiled form of one format text.
struct CompiledFormat {
  std::vector<Descriptor> descriptors;  // ends with one Kind::end
  std::string literals;                 // the characters of all quoted texts, quotes undoubled
};

// Deepest nesting of groups a format may have (the program's formats nest one level).
inline constexpr int kMaxGroupDepth = 16;

// Largest repeat count, blank count, width or decimal count a format may give.
inline constexpr int kMaxFormatNumber = 255;

// Compiles a format text. A text that breaks the grammar ends the run through FATAL 1236
// ("Data format").
CompiledFormat compile_format(std::string_view text);

// The compiled form of a format text, compiled on first use and remembered by the calling thread
// for its lifetime. The reference stays valid while the thread lives.
const CompiledFormat& cached_format(std::string_view text);

}  // namespace console
