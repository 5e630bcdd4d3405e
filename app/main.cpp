// d2o: the interactive program that prints tables of the thermodynamic properties of heavy water.
#include "app/dialogue.h"

int main() {
  app::run_dialogue();
}
