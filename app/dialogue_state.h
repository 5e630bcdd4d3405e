// The dialogue's remembered answers, kept from one table to the next for the whole run: one
// object per thread, each block used by one routine, with one reset.
#pragma once

namespace app {

struct DialogueState {
  // The menu and base letters shown in the brackets of the two questions, always upper case
  // (run_dialogue).
  struct Defaults {
    char MENUDF = 'A';
    char BASEDF = 'T';
  } defaults;
  // The values typed at the three range prompts (GETRNG): a null answer keeps VBEG.
  struct TypedRange {
    float VBEG = 0.0f;
    float VEND = 0.0f;
    float VSTEP = 0.0f;
  } typed;
  // The fixed pressure of the single-phase table, kPa (single_phase_table): a null answer keeps
  // it.
  float PFIX = 0.0f;
};

inline thread_local DialogueState dialogue_state;

}  // namespace app
