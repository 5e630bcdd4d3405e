// One table of the web page: a request in d2o-table's argument form ("saturation-t 20 40 10
// --formulation compare"), or the page's form, run through d2o-table's own parser, rows and
// writers, written at once as text, CSV and JSON, so that the page shows and offers for download
// the bytes the command writes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "web/page_form.h"

namespace web {

// The descriptors the three formats are written to; they stay owned by the caller.
struct PageOutputs {
  int text;
  int csv;
  int json;
};

struct PageTable {
  int exit_status = 0;  // d2o-table's exit status for the request
  // What the command writes when it runs no table: its usage error ("d2o-table: ..."), or the
  // text of --help or --version; for the form, what is wrong with its fields in the form's
  // words. Empty when a table ran.
  std::string usage;
  // The one-line message of a table that stopped before its end, as d2o-table writes it to
  // standard error; empty when the table is complete.
  std::string failure;
  std::size_t rows = 0;  // rows written
};

// Runs the request: its words are the command line of d2o-table without the program's name.
// The outputs receive the bytes d2o-table writes with --format text, csv and json; nothing is
// written when the request is a usage error. The page has no files: -o is a usage error.
// Remembers nothing between requests.
PageTable run_page_request(std::string_view arguments, const PageOutputs& outputs);

// Runs the request of the page's form as run_page_request runs its arguments (form_arguments):
// the same bytes and messages for the fields d2o-table takes. Fields it would refuse give its
// exit status for a usage error, nothing written, and form_errors as the usage text. Remembers
// nothing between requests.
PageTable run_page_form(const PageForm& form, const PageOutputs& outputs);

}  // namespace web
