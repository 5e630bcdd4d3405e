// Walks a compiled format one data descriptor at a time, for a write or a read.
#pragma once

#include <array>
#include <string_view>

#include "console/format.h"

namespace console {

// The format state of one operation: the position in the compiled format, the open groups with
// their repeat counts left, and the uses left of the current data descriptor.
class FormatWalker {
 public:
  explicit FormatWalker(const CompiledFormat& format) : format_(format) {}

  // Goes on to the next data descriptor, handing the control elements met on the way to
  // `edits`: edits.text(characters), edits.blanks(count), edits.slash(). Returns the data
  // descriptor, or nullptr once "$" or the final ")" is reached (and at every later call).
  template <class Edits>
  const Descriptor* next_data(Edits& edits) {
    const Descriptor* descriptors = format_.descriptors.data();
    if (uses_left_ > 0) {
      --uses_left_;
      return &descriptors[position_ - 1];
    }
    for (;;) {
      const Descriptor& element = descriptors[position_];
      switch (element.kind) {
        case Descriptor::Kind::text:
          edits.text(
              std::string_view(format_.literals).substr(element.text_begin, element.text_length));
          break;
        case Descriptor::Kind::blanks:
          edits.blanks(element.count);
          break;
        case Descriptor::Kind::slash:
          edits.slash();
          break;
        case Descriptor::Kind::dollar:
          stopped_at_dollar_ = true;
          return nullptr;
        case Descriptor::Kind::end:
          return nullptr;
        case Descriptor::Kind::a:
        case Descriptor::Kind::f:
          ++position_;
          uses_left_ = element.count - 1;
          return &element;
        case Descriptor::Kind::group_open:
          groups_[depth_++] = {position_, element.count};
          break;
        case Descriptor::Kind::group_close:
          if (--groups_[depth_ - 1].repeats_left > 0) {
            position_ = groups_[depth_ - 1].open;
          } else {
            --depth_;
          }
          break;
      }
      ++position_;
    }
  }

  // True when the walk stopped at "$": the record is to be left open.
  bool stopped_at_dollar() const { return stopped_at_dollar_; }

 private:
  struct OpenGroup {
    int open;          // index of the group_open descriptor
    int repeats_left;  // passes through the group still to come, this one included
  };

  const CompiledFormat& format_;
  int position_ = 0;
  int uses_left_ = 0;
  std::array<OpenGroup, kMaxGroupDepth> groups_;
  int depth_ = 0;
  bool stopped_at_dollar_ = false;
};

}  // namespace console
