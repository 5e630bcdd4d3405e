// Format-directed console I/O: the formatted write WRITEF, the formatted read READF, the
// list-directed read READL and the list-directed write WRITEL.
//
// Formats are the program's own texts, such as "(1X,'Initial ',A13,': ',$)". Each text is
// compiled once into descriptors and cached; every later use walks the compiled form. Output is
// organised in records, the first character of each being carriage control; input is read one
// line per read. The console state (LINEDONE, LASTOP, the byte sink and source, the ends of a
// run, the compiled formats) is one object per thread (console/console_state.h). Bad input ends
// the run through FATAL.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace console {

// One item of a formatted write: a 32-bit float, a text, or a deferred float whose value is
// computed only when its data descriptor is reached (the records ended before it have been
// sent by then; the pending record is not). The deferred item is the one place where a write
// calls back up into its caller's layer (a table heading computes a value there), and a caller
// that fails inside it may write its own records from inside the write, which discards the
// pending record.
class Item {
 public:
  Item(float value) : kind_(Kind::real), real_(value) {}
  Item(std::string_view text) : kind_(Kind::text), text_(text) {}
  Item(const char* text) : Item(std::string_view(text)) {}
  static Item deferred(float (*compute)(const void* context), const void* context) {
    Item item(0.0f);
    item.kind_ = Kind::deferred;
    item.compute_ = compute;
    item.context_ = context;
    return item;
  }

  enum class Kind { real, text, deferred };
  Kind kind() const { return kind_; }
  float real() const { return kind_ == Kind::deferred ? compute_(context_) : real_; }
  std::string_view text() const { return text_; }

 private:
  Kind kind_;
  float real_ = 0.0f;
  std::string_view text_;
  float (*compute_)(const void*) = nullptr;
  const void* context_ = nullptr;
};

// One target of a formatted read: a 32-bit float or a fixed-length character variable.
class Target {
 public:
  Target(float& value) : real_(&value) {}
  Target(std::span<char> text) : text_(text) {}
  Target(char& ch) : text_(&ch, 1) {}
  bool is_real() const { return real_ != nullptr; }
  float& real() const { return *real_; }
  std::span<char> text() const { return text_; }

 private:
  float* real_ = nullptr;
  std::span<char> text_;
};

// Formatted write of the items with the format text. A format that breaks the grammar, or an
// item without a data descriptor of its kind (A for a text, F for a float), ends the run with
// the "Data format" error 1236.
void WRITEF(std::string_view format, std::initializer_list<Item> items = {});

// Formatted read of one input line into the targets (F into a float, A into characters); bad
// input ends the run through FATAL.
void READF(std::string_view format, std::initializer_list<Target> targets);

// List-directed read of one 32-bit float; a null value leaves the target unchanged. Lines
// holding only blanks are skipped; bad input ends the run through FATAL.
void READL(float& target);

// List-directed write of 32-bit floats as one record.
void WRITEL(std::initializer_list<float> values);

// The F edit of one value: writes the w characters (w >= 1) of x under Fw.d to out.
void edit_f(float x, int w, int d, char* out);

// Byte-level seams of the console, kept per thread. The defaults are standard output (buffered,
// flushed before every read and at the end of the run) and standard input.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void put(std::string_view bytes) = 0;
  virtual void flush() {}
};
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next input byte, or -1 at end of input.
  virtual int get() = 0;
};

// Install a sink or source for the calling thread; nullptr restores the default. Returns the
// previous one (nullptr for the default). Changing the sink first flushes the one in use;
// installing a source forgets that the previous one had ended.
ByteSink* set_byte_sink(ByteSink* sink);
ByteSource* set_byte_source(ByteSource* source);

// The calling thread's current sink (FATAL and ENDRUN write their raw text to it).
ByteSink& byte_sink();

// Sends buffered output to its destination.
void flush_output();

// The calling thread's console run back to program start, all of it (console/console_state.h):
// LINEDONE and LASTOP (true, none), standard output and input as sink and source, no pending
// record, the default ends of a run (FATAL, ENDRUN and a lost output throw), no recorded cause,
// no capture. Pending output is flushed first. The compiled formats and the bytes already read
// from standard input are kept.
void reset_console_state();

// True when the last console operation was a read (the run end and FATAL look at this).
bool last_op_was_read();

}  // namespace console
