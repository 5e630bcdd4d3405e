#include "cli/run.h"

#include <charconv>

#include "cli/decimal.h"
#include "cli/failure_cause.h"
#include "cli/interruption.h"
#include "cli/output_buffer.h"
#include "cli/row_workers.h"

namespace cli {
namespace {

// Tables of fewer rows are computed on the writing thread: starting workers would cost more
// than they save.
constexpr std::int64_t kParallelRows = 4 * kBlockRows;

// The state of the request at loop integer I, or at the heading: "380.00 °C",
// "5000.00 kPa", "150.00 °C at 1000 kPa". The fixed pressure is the 32-bit value the legacy
// library computes with, or the typed decimal where that is too small for a 32-bit float.
std::string state_at(const TableRequest& request, std::optional<std::int32_t> I) {
  char pressure[kMaxDoubleText];
  const std::string fixed_pressure =
      std::string(pressure, request.pressure_lost()
                                ? write_shortest(request.decimal_pressure, pressure)
                                : write_shortest(request.pressure, pressure)) +
      " kPa";
  if (!I) return fixed_pressure;
  std::string state =
      format_hundredths(*I) + " " + std::string(legacy_layout(request.kind).key_unit);
  if (request.kind == TableKind::single_phase) state += " at " + fixed_pressure;
  return state;
}

// Unwinds the rows of a table interrupted by signal.
struct Interrupted {
  int signal;
};

void stop_if_interrupted() {
  if (const int signal = interruption()) throw Interrupted{signal};
}

std::string rows_written(std::size_t rows) {
  return std::to_string(rows) + (rows == 1 ? " row written" : " rows written");
}

// The message of a table stopped at the state of loop integer I (none: its constants) for the
// cause given, a phrase that follows the state.
std::string failure_message(const TableRequest& request, std::optional<std::int32_t> I,
                            const std::string& cause, std::size_t rows) {
  return std::string(legacy_layout(request.kind).kind_name) + ": " + state_at(request, I) + " " +
         cause + "; " + rows_written(rows);
}

// The cause of a stop by an exception other than d2o::Error.
std::string other_cause(const std::exception& error) {
  return std::string("stops the table: ") + error.what();
}

}  // namespace

TableOutcome write_table(const TableRequest& request, const RowSource& source, TableWriter& writer,
                         Progress& progress, unsigned workers) {
  const Layout& layout = layout_of(request.kind, source.formulation);
  TableConstants constants;
  std::string stop;
  try {
    constants = source.constants(request);
  } catch (const d2o::Error& error) {
    stop = failure_cause(error, request, std::nullopt);
  } catch (const std::exception& error) {
    stop = other_cause(error);
  }
  if (!stop.empty()) {
    const TableOutcome stopped = {0, failure_message(request, std::nullopt, stop, 0)};
    writer.begin({request, layout, source.formulation, nullptr});
    writer.end(stopped.failure);
    return stopped;
  }
  writer.begin({request, layout, source.formulation, &constants});

  TableOutcome outcome;
  const Range& r = request.range;
  const std::int64_t total = rows_of_range(r.IBEG, r.IEND, r.ISTEP);
  std::int32_t current = r.IBEG;
  try {
    // A state the library cannot compute (d2o::Error) stops the table before its row.
    if (workers < 2 || total < kParallelRows) {
      for (std::int64_t j = 0; j < total; ++j) {
        stop_if_interrupted();
        current = step_at(r, j);
        writer.row(source.row(request, constants, current));
        ++outcome.rows;
        progress.row_written();
      }
    } else {
      // The workers compute and format the rows; they are written here in their order.
      RowWorkers rows(request, source, constants, writer, total, workers);
      for (std::int64_t b = 0; b < rows.blocks(); ++b) {
        stop_if_interrupted();
        const RowBlock& block = rows.wait(b);
        const std::int64_t first = b * kBlockRows;
        current = step_at(r, first);
        writer.append_rows(block.text, block.computed);
        outcome.rows += block.computed;
        for (std::size_t k = 0; k < block.computed; ++k) progress.row_written();
        if (block.failure) {
          current = step_at(r, first + static_cast<std::int64_t>(block.computed));
          std::rethrow_exception(block.failure);
        }
        rows.release(b);
      }
    }
  } catch (const OutputFailure&) {
    throw;  // the output is lost: nothing more is written
  } catch (const Interrupted& stop) {
    outcome.interruption = stop.signal;
    outcome.failure = std::string(legacy_layout(request.kind).kind_name) + ": interrupted by " +
                      signal_name(stop.signal) + "; " + rows_written(outcome.rows);
  } catch (const d2o::Error& error) {
    outcome.failure =
        failure_message(request, current, failure_cause(error, request, current), outcome.rows);
  } catch (const std::exception& error) {
    outcome.failure = failure_message(request, current, other_cause(error), outcome.rows);
  }
  writer.end(outcome.failure);
  return outcome;
}

}  // namespace cli
