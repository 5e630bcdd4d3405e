#include "cli/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/decimal.h"
#include "cli/progress.h"
#include "cli/state_command.h"
#include "cli/usage_words.h"

namespace cli {
namespace {

// The texts of the table's arguments, converted once the whole command line is read.
struct ArgumentTexts {
  std::string pressure;
  std::string from, to, step;
  std::string one, other;  // the NAME=VALUE words of a state
};

struct TableCommand {
  TableKind kind;
  const char* name;
  const char* description;
  const char* key;  // what the range steps over, for the help text
};

constexpr TableCommand kTableCommands[] = {
    {TableKind::saturation_t, "saturation-t", "Saturation table by temperature (°C)",
     "temperature, °C"},
    {TableKind::saturation_p, "saturation-p", "Saturation table by pressure (kPa)",
     "pressure, kPa"},
    {TableKind::single_phase, "single-phase",
     "Liquid and vapour table at a fixed pressure, by temperature (°C)", "temperature, °C"},
};

// The words of the command line as the parser has them: the tables with the count of each
// one's arguments, and the options by their names, long ("--format") and short ("-o"), apart by
// whether they take a value.
struct CommandWords {
  std::vector<std::string> tables;
  std::vector<std::size_t> arguments;  // of each table
  std::vector<std::string> value_options, flags, long_options;
};

CommandWords command_words(const CLI::App& app) {
  CommandWords words;
  for (const CLI::App* table : app.get_subcommands({})) {
    words.tables.push_back(table->get_name());
    words.arguments.push_back(
        table->get_options([](const CLI::Option* option) { return option->get_positional(); })
            .size());
  }
  for (const CLI::Option* option : app.get_options()) {
    std::vector<std::string>& names =
        option->get_expected_min() > 0 ? words.value_options : words.flags;
    for (const std::string& name : option->get_lnames()) {
      names.push_back("--" + name);
      words.long_options.push_back("--" + name);
    }
    for (const std::string& name : option->get_snames()) names.push_back("-" + name);
  }
  return words;
}

bool is_one_of(std::string_view word, const std::vector<std::string>& names) {
  return std::find(names.begin(), names.end(), word) != names.end();
}

// An option, not a negative number such as -10 or -.5.
bool is_option(std::string_view arg) {
  return arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9') && arg[1] != '.';
}

// A short option with its value attached, as -oFILE.
bool is_short_with_value(std::string_view arg, const std::vector<std::string>& value_options) {
  return arg.size() > 2 && arg[1] != '-' && is_one_of(arg.substr(0, 2), value_options);
}

std::string did_you_mean(std::string_view word, const std::vector<std::string>& names) {
  const std::vector<std::string_view> views(names.begin(), names.end());
  const std::string near = nearest(word, views);
  return near.empty() ? "" : " (did you mean " + near + "?)";
}

// "a, b or c".
std::string one_of(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t k = 0; k < names.size(); ++k)
    text += (k == 0 ? "" : k + 1 == names.size() ? " or " : ", ") + names[k];
  return text;
}

// CLI11 takes a word such as "-.5" for the short option "-." and a negative number only when a
// digit follows the sign: the command line as it is given to CLI11, with "-0.5" for "-.5", and
// the typed words of the numbers it rewrote, to put back into the argument texts.
struct ParserWords {
  std::vector<std::string> words;
  std::vector<const char*> argv;
  std::vector<std::pair<std::string, std::string>> rewritten;  // (given to CLI11, typed)
};

ParserWords parser_words(int argc, const char* const* argv) {
  ParserWords p;
  p.words.assign(argv, argv + argc);
  for (std::string& word : p.words) {
    if (word.size() > 2 && word[0] == '-' && word[1] == '.' && word[2] >= '0' && word[2] <= '9') {
      p.rewritten.emplace_back("-0" + word.substr(1), word);
      word = p.rewritten.back().first;
    }
  }
  for (const std::string& word : p.words) p.argv.push_back(word.c_str());
  return p;
}

// The typed word of an argument text that parser_words rewrote.
void restore_typed(std::string& text, const ParserWords& p) {
  for (const auto& [given, typed] : p.rewritten)
    if (text == given) text = typed;
}

// What CLI11 would not say well, said before it reads the command line: a table name or an
// option the command does not have, with the nearest it has, and arguments after "--" beyond
// the table's own (they are arguments there, never options).
void check_words(const CLI::App& app, int argc, const char* const* argv) {
  const CommandWords words = command_words(app);
  std::size_t own = 0;        // the table's arguments, 0 before its name
  std::size_t arguments = 0;  // of them so far
  std::string extras;         // those beyond its own after "--"
  bool after_options = false;
  for (int k = 1; k < argc; ++k) {
    const std::string_view arg = argv[k];
    if (!after_options && arg == "--") {
      after_options = true;
      continue;
    }
    if (!after_options && is_option(arg)) {
      const std::string_view name = arg.substr(0, arg.find('='));
      if (is_one_of(name, words.value_options)) {
        if (name == arg) ++k;  // the value is the next argument
        continue;
      }
      if (is_one_of(name, words.flags) || is_short_with_value(arg, words.value_options)) continue;
      throw CLI::ParseError(
          "unknown option '" + std::string(name) + "'" + did_you_mean(name, words.long_options),
          CLI::ExitCodes::ExtrasError);
    }
    if (own == 0) {
      const auto table = std::find(words.tables.begin(), words.tables.end(), arg);
      if (table == words.tables.end()) {
        const std::string near = did_you_mean(arg, words.tables);
        throw CLI::ParseError("'" + std::string(arg) + "' is not a table" +
                                  (near.empty() ? ": " + one_of(words.tables) : near),
                              CLI::ExitCodes::ExtrasError);
      }
      own = words.arguments[static_cast<std::size_t>(table - words.tables.begin())];
      continue;
    }
    if (++arguments > own && after_options)
      extras += (extras.empty() ? "" : " ") + std::string(arg);
  }
  if (!extras.empty())
    throw CLI::ParseError(std::string(extras.find(' ') == std::string::npos
                                          ? "The following argument was not expected: "
                                          : "The following arguments were not expected: ") +
                              extras,
                          CLI::ExitCodes::ExtrasError);
}

// A range value in exact hundredths; a usage error names the argument and the text.
std::int32_t hundredths_of(const char* name, const std::string& text) {
  const Hundredths h = parse_hundredths(text);
  if (h.error != DecimalError::none)
    throw CLI::ValidationError(name, "'" + text + "' " + std::string(describe(h.error)));
  return h.value;
}

// The fixed pressure to the nearest 64-bit float; the interactive program rounds that to the
// nearest 32-bit float.
double pressure_of(const std::string& text) {
  const TypedPressure pressure = parse_pressure(text);
  if (pressure.error != DecimalError::none)
    throw CLI::ValidationError("PRESSURE", "'" + text + "' is not a pressure in kPa");
  return pressure.value;
}

// The range of the table; one whose step leads away from TO, which has no row, is refused.
Range range_of(const ArgumentTexts& texts) {
  Range range{hundredths_of("FROM", texts.from), hundredths_of("TO", texts.to),
              hundredths_of("STEP", texts.step)};
  if (range.ISTEP == 0) throw CLI::ValidationError("STEP", "must not be zero");
  if (rows_of_range(range.IBEG, range.IEND, range.ISTEP) == 0) {
    const bool up = range.ISTEP > 0;
    throw CLI::ValidationError("STEP", "'" + texts.step + "' is " + (up ? "positive" : "negative") +
                                           " but TO '" + texts.to + "' is " +
                                           (up ? "below" : "above") + " FROM '" + texts.from +
                                           "': the range has no row");
  }
  return range;
}

OutputFormat format_of(const std::string& name) {
  return name == "csv"    ? OutputFormat::csv
         : name == "json" ? OutputFormat::json
                          : OutputFormat::text;
}

d2o::iapws2017::ViscosityForm viscosity_of(const std::string& name) {
  return name == "industrial" ? d2o::iapws2017::ViscosityForm::industrial
                              : d2o::iapws2017::ViscosityForm::full;
}

Formulation formulation_of(const std::string& name) {
  return name == "iapws2017" ? Formulation::iapws2017
         : name == "compare" ? Formulation::compare
                             : Formulation::legacy;
}

// The end of the help text: the rules of the ranges and outputs, and the reference states of
// the IAPWS-2017 energies and entropies (the constants of the comparison computed as its tables
// compute them).
std::string help_footer() {
  std::string footer =
      "Ranges are exact decimals with at most two decimals; the last row is the last value of\n"
      "FROM, FROM+STEP, ... that does not pass TO; a step that leads away from TO is refused.\n"
      "The key column holds these values; CSV and JSON add T_float, the 32-bit temperature the\n"
      "legacy library computes with.\n"
      "Exit status: 0 success, 1 a state the library cannot compute (the rows before it are\n"
      "written; JSON ends with an \"error\" member) or a failed write, 2 a usage error.\n"
      "CSV is a header line and the rows, nothing else. With --formulation compare, a row\n"
      "outside the range of IAPWS-2017, or whose two states are in different phases, keeps its\n"
      "values and leaves the differences empty; its note column says why.\n"
      "A table that takes more than about a second shows its progress on standard error when\n"
      "that is a terminal (not with --quiet).\n";
  const TableRequest request;
  try {
    const TableConstants iapws = kIapwsRows.constants(request);
    const TableConstants compare = kCompareRows.constants(request);
    footer += "Reference states (JSON: reference_shift):\n  iapws2017: " +
              reference_state_line(Formulation::iapws2017, iapws.shift) +
              "\n  compare: " + reference_state_line(Formulation::compare, compare.shift) + "\n";
  } catch (const std::exception&) {
    // The help is complete without them.
  }
  return footer + "Example: d2o-table saturation-t 20 100 10 --format csv > sat.csv";
}

std::string usage_failure(const CLI::App*, const CLI::Error& e) {
  return "d2o-table: " + printable(e.what()) + "\nRun 'd2o-table --help' for more information.\n";
}

}  // namespace

CommandLine parse_command_line(int argc, const char* const* argv) {
  CLI::App app(
      "Prints the property tables of heavy water (D2O) of the d2o program as text, CSV "
      "or JSON, from its legacy library, from the IAPWS Formulation 2017, or both side by side.",
      "d2o-table");
  app.set_version_flag("--version", "d2o-table " D2O_VERSION);
  app.failure_message(usage_failure);
  app.require_subcommand(1);
  app.footer(help_footer);

  Invocation invocation;
  std::string format = "text";
  app.add_option("--format", format, "Output format: text, csv or json (default text)")
      ->check(CLI::IsMember({"text", "csv", "json"}))
      ->option_text("FORMAT");
  std::string formulation = "legacy";
  app.add_option("--formulation", formulation,
                 "Values: legacy (default), iapws2017, or compare (legacy beside IAPWS-2017)")
      ->check(CLI::IsMember({"legacy", "iapws2017", "compare"}))
      ->option_text("NAME");
  std::string viscosity = "full";
  app.add_option("--viscosity", viscosity,
                 "IAPWS-2017 viscosity: full (default, IAPWS R17-20 with its critical term) or "
                 "industrial (without it, as the release recommends for industrial use)")
      ->check(CLI::IsMember({"full", "industrial"}))
      ->option_text("FORM");
  app.add_option("-o,--output", invocation.output_path,
                 "Write the table to FILE instead of standard output")
      ->check(CLI::Validator(
          [](const std::string& path) { return path.empty() ? "must name a file" : ""; }, ""))
      ->option_text("FILE");
  app.add_flag("-q,--quiet", invocation.quiet, "No progress indicator on standard error");

  ArgumentTexts texts;
  for (const TableCommand& command : kTableCommands) {
    CLI::App* sub = app.add_subcommand(command.name, command.description);
    sub->fallthrough();
    sub->footer(
        "The options --format FORMAT, --formulation NAME, --viscosity FORM, -o FILE and --quiet "
        "may come before "
        "or after the arguments.");
    const std::string key = command.key;
    if (command.kind == TableKind::single_phase)
      sub->add_option("PRESSURE", texts.pressure, "Fixed pressure, kPa")
          ->type_name("NUMBER")
          ->required();
    sub->add_option("FROM", texts.from, "First value of the range (" + key + ")")
        ->type_name("NUMBER")
        ->required();
    sub->add_option("TO", texts.to, "Last value of the range (" + key + ")")
        ->type_name("NUMBER")
        ->required();
    sub->add_option("STEP", texts.step, "Step, not zero (" + key + ")")
        ->type_name("NUMBER")
        ->required();
    sub->callback([&invocation, kind = command.kind] { invocation.request.kind = kind; });
  }
  const CLI::App* state = add_state_command(app, texts.one, texts.other);

  try {
    check_words(app, argc, argv);
    const ParserWords words = parser_words(argc, argv);
    app.parse(argc, words.argv.data());
    for (std::string* text :
         {&texts.pressure, &texts.from, &texts.to, &texts.step, &texts.one, &texts.other})
      restore_typed(*text, words);
    invocation.format = format_of(format);
    invocation.source = &row_source(formulation_of(formulation));
    invocation.request.viscosity = viscosity_of(viscosity);
    if (state->parsed()) {
      invocation.state = state_request_of(texts.one, texts.other, viscosity_of(viscosity), app);
    } else {
      invocation.request.range = range_of(texts);
    }
    if (invocation.request.kind == TableKind::single_phase) {
      invocation.request.decimal_pressure = pressure_of(texts.pressure);
      invocation.request.pressure = static_cast<float>(invocation.request.decimal_pressure);
    }
  } catch (const CLI::ParseError& e) {
    std::ostringstream output, error;
    const int status = app.exit(e, output, error);
    return {std::nullopt, status == 0 ? kExitSuccess : kExitUsage, output.str(), error.str()};
  }
  return {invocation, kExitSuccess, {}, {}};
}

}  // namespace cli
