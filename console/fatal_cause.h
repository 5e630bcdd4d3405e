// What a routine says about the fatal condition it is about to raise, as data the runtime carries
// without reading it. The routine records its cause just before it raises the condition; the
// fatal seam hands the cause on with that condition, so whoever reports the failure knows what
// was refused without reading the diagnostic lines. The meaning of the reason and the values
// belongs to the routines that record them.
#pragma once

#include <cstdint>

namespace console {

struct FatalCause {
  std::uint8_t reason = 0;  // 0: no routine gave one (a condition of the arithmetic or input)
  float values[3] = {};     // what the reason refers to
  std::uint16_t code = 0;   // the code of the fatal condition the routine raises next
};

// Records the cause of the fatal condition the calling routine is about to raise. The next FATAL
// on this thread takes it when its code is cause.code; a different condition reported first
// (one that was already pending) discards it.
void record_fatal_cause(const FatalCause& cause);

// The cause recorded for a fatal condition with this code, or none (reason 0); clears the record.
FatalCause take_fatal_cause(std::uint16_t code);

}  // namespace console
