// libFuzzer entry point: every input is a whole standard input of the dialogue.
#include <cstddef>
#include <cstdint>

#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::run_dialogue_on(data, size);
  return 0;
}
