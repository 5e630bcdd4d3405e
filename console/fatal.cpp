#include "console/fatal.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "console/console.h"
#include "console/console_state.h"

namespace console {
namespace {

// A number right-aligned in five characters, blank-filled.
void append_decimal(std::string& out, unsigned value) {
  char field[8];
  std::snprintf(field, sizeof field, "%5u", value);
  out += field;
}

// A blank and the number as four upper-case hexadecimal digits.
void append_hex(std::string& out, unsigned value) {
  char field[8];
  std::snprintf(field, sizeof field, " %04X", value & 0xFFFFu);
  out += field;
}

}  // namespace

std::string fatal_report(std::uint16_t code, std::string_view message, std::uint16_t status) {
  std::string report = "\r\n? Error: ";
  report += message;
  report += "\r\n  Error Code";
  append_decimal(report, code);
  if (status != 0) {
    report += ", Status ";
    append_hex(report, status);
  }
  report += "\r\nPC =";
  append_hex(report, 0);
  report += ":";
  append_hex(report, 0);
  report += "; SS =";
  append_hex(report, 0);
  report += ", FP =";
  append_hex(report, 0);
  report += ", SP =";
  append_hex(report, 0);
  report += "\r\n";
  return report;
}

void FATAL(std::uint16_t code, std::string_view message, std::uint16_t status) {
  flush_output();
  if (FatalHandler handler = console_state.run.fatal_handler) handler(code, message, status);
  throw FatalError(code, std::string(message), status, "", take_fatal_cause(code));
}

void ENDRUN() {
  if (!last_op_was_read()) byte_sink().put("\r\n");
  byte_sink().put("Stop - Program terminated.\r\n");
  flush_output();
  if (EndHandler handler = console_state.run.end_handler) handler();
  throw RunEnded();
}

void OUTPUT_LOST(int error) {
  if (OutputLostHandler handler = console_state.run.output_lost_handler) handler(error);
  throw std::system_error(error, std::generic_category(), "standard output");
}

void record_fatal_cause(const FatalCause& cause) {
  console_state.run.recorded_cause = cause;
}

FatalCause take_fatal_cause(std::uint16_t code) {
  FatalCause& recorded = console_state.run.recorded_cause;
  const FatalCause cause = recorded;
  recorded = FatalCause{};
  return cause.code == code ? cause : FatalCause{};
}

FatalHandler set_fatal_handler(FatalHandler handler) {
  FatalHandler previous = console_state.run.fatal_handler;
  console_state.run.fatal_handler = handler;
  return previous;
}

EndHandler set_end_handler(EndHandler handler) {
  EndHandler previous = console_state.run.end_handler;
  console_state.run.end_handler = handler;
  return previous;
}

OutputLostHandler set_output_lost_handler(OutputLostHandler handler) {
  OutputLostHandler previous = console_state.run.output_lost_handler;
  console_state.run.output_lost_handler = handler;
  return previous;
}

}  // namespace console
