// A program run by a fault test with standard streams the test chooses (a device, a pipe, a
// file, or closed), and its ending observed with a time limit.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// The descriptors that become the child's standard input, output and error; kClosed leaves
// the stream closed in the child.
inline constexpr int kClosed = -1;
struct StandardStreams {
  int in = kClosed;
  int out = kClosed;
  int err = kClosed;
};

// How SIGPIPE stands in the child: the default action (the signal ends the process) or ignored,
// so that a write to a pipe without a reader fails with EPIPE instead.
enum class PipeSignal { default_action, ignored };

// Starts the program at path with the arguments; the test process keeps its own descriptors.
pid_t start_program(const std::string& path, const std::vector<std::string>& args,
                    StandardStreams streams, PipeSignal pipe_signal = PipeSignal::default_action);

// How a child ended: its exit status, or the signal that ended it.
struct Ending {
  std::optional<int> exit_status;
  std::optional<int> signal;
};

// Waits until the child ends, at most limit; a child still running then is killed and the
// result is empty.
std::optional<Ending> wait_for(pid_t pid, std::chrono::milliseconds limit);

// A pipe: [0] the read end, [1] the write end, both closed on exec.
struct Pipe {
  int read_end = kClosed;
  int write_end = kClosed;
};
Pipe make_pipe();

// Sets O_NONBLOCK on the open file description of fd (shared with a child that inherits it).
void make_non_blocking(int fd);

// Reads what remains on fd until the end of its input.
std::string read_all(int fd);

// A temporary file of the test holding text (empty for an output file), opened for reading and
// writing at its start, and already unlinked.
int temporary_file(const std::string& text = {});

// The whole content of the file open on fd, read from its start.
std::string content_of(int fd);

// The whole content of the file at path.
std::string file_text(const std::string& path);
