#include "cli/writer.h"

#include <charconv>

#include "cli/float_chars.h"

namespace cli {

std::unique_ptr<TableWriter> make_writer(OutputFormat format, OutputBuffer& out) {
  switch (format) {
    case OutputFormat::text:
      return make_text_writer(out);
    case OutputFormat::csv:
      return make_csv_writer(out);
    case OutputFormat::json:
      return make_json_writer(out);
  }
  return nullptr;
}

char* write_shortest(float value, char* out) {
  return float_to_chars(out, out + kMaxFloatText, value).ptr;
}

char* write_shortest(double value, char* out) {
  return float_to_chars(out, out + kMaxDoubleText, value).ptr;
}

namespace {

std::string shortest(double value) {
  char text[kMaxDoubleText];
  return std::string(text, write_shortest(value, text));
}

}  // namespace

std::string reference_state_line(Formulation formulation, const ReferenceShift& shift) {
  if (formulation == Formulation::iapws2017)
    return "IAPWS-2017 (IAPWS R16-17(2018)) in its own reference state: u = 0 and s = 0 for the "
           "saturated liquid at the triple point, T = " +
           shortest(shift.T) + " K";
  return "IAPWS-2017 h and u + du, s + ds, the legacy minus the IAPWS-2017 values for the "
         "saturated liquid at T = " +
         shortest(shift.T) + " K: du = " + shortest(shift.du) +
         " kJ/kg, ds = " + shortest(shift.ds) + " kJ/(kg K)";
}

char* write_shortest(Precision precision, double value, char* out) {
  if (precision == Precision::float32) return write_shortest(static_cast<float>(value), out);
  return write_shortest(value, out);
}

}  // namespace cli
