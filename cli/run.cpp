#include "cli/run.h"

#include <charconv>

#include "app/range.h"
#include "cli/decimal.h"
#include "console/fpmath.h"
#include "console/guard.h"

namespace cli {
namespace {

// The state of the request at loop integer I, or at the heading: "380.00 °C",
// "5000.00 kPa", "150.00 °C at 1000 kPa".
std::string state_at(const TableRequest& request, std::optional<std::int32_t> I) {
  char pressure[kMaxFloatText];
  const std::string fixed_pressure =
      std::string(pressure, write_shortest(request.pressure, pressure)) + " kPa";
  if (!I) return fixed_pressure;
  std::string state = format_hundredths(*I) + " " + std::string(layout_of(request.kind).key_unit);
  if (request.kind == TableKind::single_phase) state += " at " + fixed_pressure;
  return state;
}

std::string failure_message(const TableRequest& request, const RowSource& source,
                            const console::FatalError& error, std::optional<std::int32_t> I,
                            std::size_t rows) {
  return std::string(layout_of(request.kind).kind_name) + ": " + state_at(request, I) + " " +
         source.failure_cause(error, request, I) + "; " + std::to_string(rows) +
         (rows == 1 ? " row written" : " rows written");
}

}  // namespace

TableOutcome write_table(const TableRequest& request, const RowSource& source,
                         TableWriter& writer) {
  float saturation_celsius = 0.0f;
  if (request.kind == TableKind::single_phase) {
    try {
      saturation_celsius =
          console::run_guarded([&] { return source.saturation_celsius(request.pressure); });
    } catch (const console::FatalError& error) {
      return {0, failure_message(request, source, error, std::nullopt, 0)};
    }
  }
  writer.begin({request, layout_of(request.kind), saturation_celsius});

  TableOutcome outcome;
  std::int32_t current = request.range.IBEG;
  try {
    // One guard for the whole loop; a floating-point condition raised by a row stops the
    // table before that row is written, as the console's check before each write does.
    console::run_guarded([&] {
      const Range& r = request.range;
      app::for_each_step(r.IBEG, r.IEND, r.ISTEP, [&](std::int32_t I) {
        current = I;
        const Row row = source.row(request.kind, request.pressure, I);
        console::check_fp_conditions();
        writer.row(row);
        ++outcome.rows;
      });
    });
  } catch (const console::FatalError& error) {
    outcome.failure = failure_message(request, source, error, current, outcome.rows);
  }
  writer.end(outcome.failure);
  return outcome;
}

}  // namespace cli
