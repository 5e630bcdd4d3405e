// The writer of the generated C++ tables shared by the MPFR generators (elementary/tools and
// binary64/tools): one file header naming the generator and its build target, one spelling of
// doubles and limbs, one layout of arrays. Built only where MPFR is found (target
// d2o_table_writer).
#pragma once

#include <mpfr.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace table_writer {

// The output path of a generator called as "generator OUTPUT", or nullptr after printing the
// usage on standard error.
const char* output_path(int argc, char** argv);

// A generated source file in namespace_name: the constructor writes the header (the generator's
// source and build target, "do not edit", clang-format off), first_line (an #include or #pragma
// once) and the namespace's opening; finish writes its closing and closes the file.
class TableFile {
 public:
  TableFile(const char* path, const char* generator, const char* target, const char* first_line,
            const char* namespace_name);
  ~TableFile();
  TableFile(const TableFile&) = delete;
  TableFile& operator=(const TableFile&) = delete;

  bool is_open() const { return out_ != nullptr; }

  // Text as std::fprintf writes it.
  [[gnu::format(printf, 2, 3)]] void print(const char* format, ...);

  // One entry of an array on its own line, "    entry," with "  // comment" when not empty.
  void row(const std::string& entry, const std::string& comment = "");

  // "const type name[size] = {a, b, c};" on one line, for values of one spelling.
  void one_line_array(const char* type, const char* name, const std::vector<std::string>& values);

  // Writes the namespace's closing and closes the file: true when every byte was written.
  bool finish();

 private:
  std::FILE* out_;
  std::string namespace_name_;
};

// A double as a hexadecimal floating-point literal (printf's %a).
std::string hex(double d);

// A 64-bit pattern as 0x and 16 hexadecimal digits.
std::string hex_bits(std::uint64_t bits);

// "{a, b, c}".
std::string braces(const std::vector<std::string>& items);

// The k limbs (least significant first) of value * 2^(64k) rounded to the nearest integer, in
// two's complement modulo 2^(64k), as braces of hex_bits.
std::string limbs(const mpfr_t value, int k);

}  // namespace table_writer
