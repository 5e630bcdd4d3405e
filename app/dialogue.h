// The program's dialogue: title and menu, the temperature/pressure question, one table, and
// "Another (Y/N)?", until the user declines.
#pragma once

namespace app {

// Runs the whole dialogue and ends the run through ENDRUN (or FATAL); never returns.
[[noreturn]] void run_dialogue();

// Every remembered value of the dialogue, the range entry and the tables (app/dialogue_state.h)
// back to program start, on the calling thread.
void reset_dialogue_state();

}  // namespace app
