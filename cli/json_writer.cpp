// The JSON format: one object with the table kind, for the IAPWS-2017 and comparison tables the
// formulation and the reference shift of the energies and entropies, the table's parameters,
// the unit of every named quantity, and the rows as objects keyed by column name, one row per
// line; a column without a value is null. A table that stops early still ends as a complete
// document, with an "error" member holding the message.
#include <cstdio>
#include <optional>
#include <utility>

#include "cli/decimal.h"
#include "cli/writer.h"

namespace cli {
namespace {

// text as a JSON string, quotes included.
void append_string(OutputBuffer& out, std::string_view text) {
  out.append('"');
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out.append('\\');
      out.append(c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[7];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out.append(escape);
    } else {
      out.append(c);
    }
  }
  out.append('"');
}

template <class Number>
void append_number(OutputBuffer& out, Number value) {
  char* p = out.reserve(kMaxDoubleText);
  out.commit(write_shortest(value, p));
}

// A value held at the precision, or null.
void append_optional(OutputBuffer& out, const std::optional<double>& value,
                     Precision precision = Precision::float64) {
  if (!value) {
    out.append("null");
    return;
  }
  char* p = out.reserve(kMaxDoubleText);
  out.commit(write_shortest(precision, *value, p));
}

// The key of the next member of an object written on one line, after a separator unless it is
// the first; the caller writes the value.
void append_key(OutputBuffer& out, bool& first, std::string_view key) {
  if (!first) out.append(", ");
  first = false;
  append_string(out, key);
  out.append(": ");
}

class JsonWriter final : public TableWriter {
 public:
  explicit JsonWriter(OutputBuffer& out) : out_(out) {}

  void begin(const Heading& heading) override {
    columns_ = heading.layout.columns;
    const TableRequest& request = heading.request;
    // A stop in the constants leaves those of their members that depend on them null.
    const TableConstants* constants = heading.constants;
    const Formulation formulation = heading.formulation;
    const bool fixed_pressure = request.kind == TableKind::single_phase;
    const std::string_view key_unit = heading.layout.key_unit;

    out_.append("{\n  \"table\": ");
    append_string(out_, heading.layout.kind_name);
    if (formulation != Formulation::legacy) {
      out_.append(",\n  \"formulation\": ");
      append_string(out_, formulation == Formulation::compare ? "compare" : "iapws2017");
      out_.append(",\n  \"reference_shift\": ");
      if (constants) {
        const ReferenceShift& shift = constants->shift;
        out_.append('{');
        bool first = true;
        for (const auto& [key, value] : {std::pair<std::string_view, double>{"T", shift.T},
                                         {"du", shift.du},
                                         {"ds", shift.ds}}) {
          append_key(out_, first, key);
          append_number(out_, value);
        }
        out_.append('}');
      } else {
        out_.append("null");
      }
    }

    out_.append(",\n  \"parameters\": {");
    bool first = true;
    if (fixed_pressure) {
      const std::optional<double> none;
      append_key(out_, first, "pressure");
      if (formulation == Formulation::iapws2017) {
        append_number(out_, request.decimal_pressure);
        append_key(out_, first, "saturation_temperature");
        append_optional(out_, constants ? constants->iapws_saturation_celsius : none);
      } else {
        append_number(out_, request.pressure);
        append_key(out_, first, "saturation_temperature");
        append_optional(out_, constants ? constants->saturation_celsius : none, Precision::float32);
      }
      if (formulation == Formulation::compare) {
        append_key(out_, first, "saturation_temperature_iapws");
        append_optional(out_, constants ? constants->iapws_saturation_celsius : none);
      }
    }
    const std::pair<std::string_view, std::int32_t> range[] = {
        {"from", request.range.IBEG}, {"to", request.range.IEND}, {"step", request.range.ISTEP}};
    for (const auto& [key, hundredths] : range) {
      append_key(out_, first, key);
      out_.append(format_hundredths(hundredths));
    }

    out_.append("},\n  \"units\": {");
    first = true;
    const auto unit = [&](std::string_view key, std::string_view unit) {
      append_key(out_, first, key);
      append_string(out_, unit);
    };
    if (formulation != Formulation::legacy) {
      append_key(out_, first, "reference_shift");
      out_.append("{\"T\": \"K\", \"du\": \"kJ/kg\", \"ds\": \"kJ/(kg K)\"}");
    }
    if (fixed_pressure) {
      unit("pressure", "kPa");
      unit("saturation_temperature", "°C");
      if (formulation == Formulation::compare) unit("saturation_temperature_iapws", "°C");
    }
    for (const auto& member : range) unit(member.first, key_unit);
    for (const Column& c : columns_)
      if (!holds_words(c)) unit(c.name, c.unit);

    out_.append("},\n  \"rows\": [");
  }

  void row(const Row& values) override {
    out_.append(rows_ == 0 ? "\n    {" : ",\n    {");
    bool first = true;
    for (std::size_t k = 0; k < columns_.size(); ++k) {
      append_key(out_, first, columns_[k].name);
      if (!holds_words(columns_[k]))
        append_optional(out_, values[k], columns_[k].precision);
      else if (values.words[k].empty())
        out_.append("null");
      else
        append_string(out_, values.words[k]);
    }
    out_.append('}');
    ++rows_;
  }

  void end(std::string_view failure) override {
    out_.append(rows_ == 0 ? "]" : "\n  ]");
    if (!failure.empty()) {
      out_.append(",\n  \"error\": ");
      append_string(out_, failure);
    }
    out_.append("\n}\n");
  }

  std::unique_ptr<TableWriter> rows_writer(OutputBuffer& out) const override {
    auto writer = std::make_unique<JsonWriter>(out);
    writer->columns_ = columns_;
    writer->rows_ = rows_;
    return writer;
  }

  // The rows after the first are written with the comma that separates them.
  void append_rows(std::string_view text, std::size_t rows) override {
    out_.append(text);
    rows_ += rows;
  }

 private:
  OutputBuffer& out_;
  std::span<const Column> columns_;
  std::size_t rows_ = 0;
};

}  // namespace

std::unique_ptr<TableWriter> make_json_writer(OutputBuffer& out) {
  return std::make_unique<JsonWriter>(out);
}

}  // namespace cli
