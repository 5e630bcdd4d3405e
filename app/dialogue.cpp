#include "app/dialogue.h"

#include "app/dialogue_state.h"
#include "app/table_dialogues.h"
#include "console/console.h"
#include "console/fatal.h"

namespace app {
namespace {

// One character typed at a question (a blank for an empty line).
char ask(std::string_view prompt, char shown) {
  console::WRITEF(prompt, {std::string_view(&shown, 1)});
  char ANSWER = ' ';
  console::READF("(A1)", {ANSWER});
  return ANSWER;
}

// The base question of the saturation tables and the table it selects (none for another letter).
void saturation_tables() {
  DialogueState::Defaults& defaults = dialogue_state.defaults;
  const char ANSWER = ask("(' Temperature or Pressure-based (T/P): [',A1,'] ',$)", defaults.BASEDF);
  if (ANSWER == 'T' || ANSWER == 't' || (ANSWER == ' ' && defaults.BASEDF == 'T')) {
    defaults.BASEDF = 'T';
    saturation_table_by_temperature();
  } else if (ANSWER == 'P' || ANSWER == 'p' || (ANSWER == ' ' && defaults.BASEDF == 'P')) {
    defaults.BASEDF = 'P';
    saturation_table_by_pressure();
  }
}

}  // namespace

void run_dialogue() {
  DialogueState::Defaults& defaults = dialogue_state.defaults;
  for (;;) {
    const char ANSWER = ask(
        "(/,10X,'D2O PROPERTIES'//,6X,'A. Saturation tables'/6X      ,'B. Superheated/subcooled "
        "table',//,' Select (A/B): [',A1,'] ',$)",
        defaults.MENUDF);
    if (ANSWER == 'A' || ANSWER == 'a' || (ANSWER == ' ' && defaults.MENUDF == 'A')) {
      defaults.MENUDF = 'A';
      saturation_tables();
    } else if (ANSWER == 'B' || ANSWER == 'b' || (ANSWER == ' ' && defaults.MENUDF == 'B')) {
      defaults.MENUDF = 'B';
      single_phase_table();
    }

    console::WRITEF("(/,' Another (Y/N)? [Y] ',$)");
    char again = ' ';
    console::READF("(A1)", {again});
    if (again != 'Y' && again != 'y' && again != ' ') console::ENDRUN();
  }
}

void reset_dialogue_state() {
  dialogue_state = DialogueState{};
}

}  // namespace app
