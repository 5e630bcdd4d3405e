// One table of the web page: a request in d2o-table's argument form ("saturation-t 20 40 10
// --formulation compare") run through d2o-table's own parser, rows and writers, written at once
// as text, CSV and JSON, so that the page shows and offers for download the bytes the command
// writes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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
  // text of --help or --version. Empty when a table ran.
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

}  // namespace web
