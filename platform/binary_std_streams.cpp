// Windows only: puts the standard streams into binary mode before main runs. Windows' C library
// opens them in text mode, which would turn every LF written into CR LF (so the console program's
// CR LF line ends into CR CR LF, and d2o-table's messages into CR LF lines) and end input at the
// first Ctrl-Z. Remembers nothing.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace {

const bool streams_are_binary = [] {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  return true;
}();

}  // namespace
