// The page's form: its fields as the page's user typed them, what is wrong with them in the
// words of the form's labels ("Step (°C) must not be zero."), and the arguments of d2o-table
// they make.
#pragma once

#include <string>
#include <vector>

namespace web {

struct PageForm {
  std::string table;        // the chosen table: saturation-t, saturation-p or single-phase
  std::string formulation;  // legacy, iapws2017 or compare
  std::string pressure;     // the fixed pressure, kPa; single-phase only
  std::string from, to, step;
  std::string viscosity;  // the IAPWS-2017 viscosity, full or industrial; empty: the default
};

// What d2o-table would refuse in the fields: a line for each wrong field, in the form's order,
// that names it by its label and says why; empty when the fields are a request d2o-table takes.
// The texts typed are quoted with their control bytes as escapes.
std::string form_errors(const PageForm& form);

// The arguments of d2o-table for the form, each field one argument: the table, its
// formulation, then "--" and the values, so that none is taken for an option.
std::vector<std::string> form_arguments(const PageForm& form);

}  // namespace web
