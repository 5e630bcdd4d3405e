// One table from request to writer: the heading, then one row per loop integer of the range,
// stopping at the first state the row source cannot compute.
#pragma once

#include <cstddef>
#include <string>

#include "cli/progress.h"
#include "cli/row_source.h"
#include "cli/table.h"
#include "cli/writer.h"

namespace cli {

struct TableOutcome {
  std::size_t rows = 0;
  // Empty when the table is complete; otherwise the one-line message saying what stopped it
  // and where: "saturation-t: 380.00 °C is above the critical temperature (370.74 °C); 12 rows
  // written", or "saturation-t: interrupted by SIGINT; 12 rows written".
  std::string failure;
  // The signal that interrupted the table (cli/interruption.h), or 0.
  int interruption = 0;
};

// Writes the table through writer (begin, the rows, end), counting each row written on
// progress. A failure of the table's constants (such as the single-phase saturation
// temperature) gives the writer a heading without them and the end; a failure in a row leaves
// the rows before it written and the table ended, and so does a signal caught (the rows
// written whole up to the one it came in). Either way the writer's end gets the failure.
// With two or more workers, the rows of a long table are computed ahead on that many threads
// and written in their order, the same output byte for byte.
TableOutcome write_table(const TableRequest& request, const RowSource& source, TableWriter& writer,
                         Progress& progress, unsigned workers);

}  // namespace cli
