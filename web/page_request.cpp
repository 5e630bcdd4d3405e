#include "web/page_request.h"

#include <array>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

#include "cli/command.h"
#include "cli/options.h"
#include "cli/output_buffer.h"
#include "cli/progress.h"
#include "cli/run.h"
#include "cli/writer.h"
#include "web/page_state.h"

namespace web {
namespace {

// The words of the request, split at blanks, tabs and line ends.
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  constexpr std::string_view kBlanks = " \t\r\n";
  std::size_t start = text.find_first_not_of(kBlanks);
  while (start != std::string_view::npos) {
    const std::size_t end = text.find_first_of(kBlanks, start);
    words.emplace_back(text.substr(start, end - start));
    start = text.find_first_not_of(kBlanks, end);
  }
  return words;
}

// The writers of the three formats, each on its own buffer, handed the same heading, rows and
// end.
class AllFormats final : public cli::TableWriter {
 public:
  explicit AllFormats(const PageOutputs& outputs)
      : buffers_{std::make_unique<cli::OutputBuffer>(outputs.text),
                 std::make_unique<cli::OutputBuffer>(outputs.csv),
                 std::make_unique<cli::OutputBuffer>(outputs.json)},
        writers_{cli::make_text_writer(*buffers_[0]), cli::make_csv_writer(*buffers_[1]),
                 cli::make_json_writer(*buffers_[2])} {}

  void begin(const cli::Heading& heading) override {
    for (const auto& writer : writers_) writer->begin(heading);
  }
  void row(const cli::Row& values) override {
    for (const auto& writer : writers_) writer->row(values);
  }
  void end(std::string_view failure) override {
    for (const auto& writer : writers_) writer->end(failure);
  }

  // The page writes its rows on one thread (write_table with one worker): there is no writer of
  // rows alone for the three formats at once.
  std::unique_ptr<cli::TableWriter> rows_writer(cli::OutputBuffer&) const override {
    throw std::logic_error("the page's writer takes its rows on one thread");
  }
  void append_rows(std::string_view, std::size_t) override {
    throw std::logic_error("the page's writer takes its rows on one thread");
  }

  // Sends what the buffers hold to the outputs; throws cli::OutputFailure if a write fails.
  void flush() {
    for (const auto& buffer : buffers_) buffer->flush();
  }

 private:
  std::array<std::unique_ptr<cli::OutputBuffer>, 3> buffers_;
  std::array<std::unique_ptr<cli::TableWriter>, 3> writers_;
};

constexpr const char* kNoFiles =
    "d2o-table: the web page writes no file: -o is not available; download the CSV or JSON "
    "instead\n";

// Runs d2o-table with the words as its arguments, writing the three formats to the outputs.
PageTable run_words(std::vector<std::string> words, const PageOutputs& outputs) {
  words.insert(words.begin(), "d2o-table");
  std::vector<const char*> argv;
  for (const std::string& word : words) argv.push_back(word.c_str());

  PageTable table;
  const cli::CommandLine command =
      cli::parse_command_line(static_cast<int>(argv.size()), argv.data());
  table.usage = command.output + command.error;
  if (!command.invocation) {
    table.exit_status = command.exit_status;
    return table;
  }
  const cli::Invocation& invocation = *command.invocation;
  if (!invocation.output_path.empty()) {
    table.exit_status = cli::kExitUsage;
    table.usage = kNoFiles;
    return table;
  }
  if (invocation.state) return run_page_state(invocation, outputs);

  try {
    AllFormats writer(outputs);
    cli::Progress no_progress;
    // One thread: the WebAssembly module has no others (the page's worker is its thread).
    const cli::TableOutcome outcome =
        cli::write_table(invocation.request, *invocation.source, writer, no_progress, 1);
    writer.flush();
    table.rows = outcome.rows;
    table.failure = outcome.failure;
  } catch (const cli::OutputFailure& failure) {
    table.failure =
        std::string("d2o-table: cannot write the table: ") + std::strerror(failure.code().value());
  }
  table.exit_status = table.failure.empty() ? cli::kExitSuccess : cli::kExitTableStopped;
  return table;
}

}  // namespace

PageTable run_page_request(std::string_view arguments, const PageOutputs& outputs) {
  return run_words(words_of(arguments), outputs);
}

PageTable run_page_form(const PageForm& form, const PageOutputs& outputs) {
  PageTable table;
  table.usage = form_errors(form);
  if (!table.usage.empty()) {
    table.exit_status = cli::kExitUsage;
    return table;
  }
  return run_words(form_arguments(form), outputs);
}

}  // namespace web
