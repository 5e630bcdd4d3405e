// The WebAssembly module of the web page: runs one request of the page at a time through
// d2o-table's own code (see page_request.h) and leaves the three outputs as files of the
// module's in-memory file system for the page's worker to read.
#include <emscripten/emscripten.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "web/diagram_data.h"
#include "web/page_request.h"

namespace {

constexpr const char* kTextPath = "/table.txt";
constexpr const char* kCsvPath = "/table.csv";
constexpr const char* kJsonPath = "/table.json";

// The outcome of the last request, read by the page after d2o_page_run.
web::PageTable last;

int open_output(const char* path) {
  return ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
}

// Runs the request with the three outputs emptied, keeps its outcome and returns its status.
template <class Request>
int run(const Request& request) {
  const web::PageOutputs outputs{open_output(kTextPath), open_output(kCsvPath),
                                 open_output(kJsonPath)};
  last = request(outputs);
  for (const int fd : {outputs.text, outputs.csv, outputs.json}) ::close(fd);
  return last.exit_status;
}

}  // namespace

extern "C" {

// Runs the request (d2o-table's arguments, UTF-8): /table.txt, /table.csv and /table.json get
// its text, CSV and JSON bytes (all empty after a usage error). Returns d2o-table's exit status.
EMSCRIPTEN_KEEPALIVE int d2o_page_run(const char* arguments) {
  return run(
      [&](const web::PageOutputs& outputs) { return web::run_page_request(arguments, outputs); });
}

// Runs the request of the page's form (its table, formulation, fields and viscosity, UTF-8) as
// d2o_page_run runs arguments; fields d2o-table would refuse leave the outputs empty and say
// what is wrong with them in the form's words (d2o_page_usage).
EMSCRIPTEN_KEEPALIVE int d2o_page_run_form(const char* table, const char* formulation,
                                           const char* pressure, const char* from, const char* to,
                                           const char* step, const char* viscosity) {
  return run([&](const web::PageOutputs& outputs) {
    return web::run_page_form({table, formulation, pressure, from, to, step, viscosity}, outputs);
  });
}

// The usage error or help text of the last request (empty when a table ran).
EMSCRIPTEN_KEEPALIVE const char* d2o_page_usage() {
  return last.usage.c_str();
}

// The message of the last table if it stopped before its end, else empty.
EMSCRIPTEN_KEEPALIVE const char* d2o_page_failure() {
  return last.failure.c_str();
}

// The property diagram of that name ("T-s", "p-h", "h-s", "p-T") as JSON (web/diagram_data.h);
// the text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* d2o_page_diagram(const char* kind) {
  static std::string diagram;
  diagram = web::diagram_json(kind);
  return diagram.c_str();
}

// The rows the last table wrote.
EMSCRIPTEN_KEEPALIVE unsigned d2o_page_rows() {
  return static_cast<unsigned>(last.rows);
}
}
