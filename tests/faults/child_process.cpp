#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + " failed");
}

// One standard stream of the child: dup2 of the chosen descriptor, or closed.
void set_stream(posix_spawn_file_actions_t& actions, int fd, int target) {
  if (fd == kClosed)
    posix_spawn_file_actions_addclose(&actions, target);
  else
    posix_spawn_file_actions_adddup2(&actions, fd, target);
}

}  // namespace

pid_t start_program(const std::string& path, const std::vector<std::string>& args,
                    StandardStreams streams, PipeSignal pipe_signal) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  set_stream(actions, streams.in, 0);
  set_stream(actions, streams.out, 1);
  set_stream(actions, streams.err, 2);

  // The test process ignores SIGPIPE, since it writes to pipes whose reader may end first; the
  // child inherits that unless the default action is asked for.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  if (pipe_signal == PipeSignal::default_action) sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, nullptr);

  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  check(spawned == 0, "posix_spawn");
  return pid;
}

std::optional<Ending> wait_for(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    check(done >= 0, "waitpid");
    if (done == pid) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  Ending ending;
  if (WIFEXITED(status)) ending.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) ending.signal = WTERMSIG(status);
  return ending;
}

Pipe make_pipe() {
  int ends[2];
  check(pipe2(ends, O_CLOEXEC) == 0, "pipe2");
  return {ends[0], ends[1]};
}

void make_non_blocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  check(flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0, "fcntl");
}

std::string read_all(int fd) {
  std::string text;
  char buffer[65536];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  return text;
}

int temporary_file(const std::string& text) {
  std::string name = (std::filesystem::temp_directory_path() / "d2o-faults-XXXXXX").string();
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  check(fd >= 0, "mkostemp");
  unlink(name.c_str());
  check(write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()), "write");
  lseek(fd, 0, SEEK_SET);
  return fd;
}

std::string content_of(int fd) {
  lseek(fd, 0, SEEK_SET);
  return read_all(fd);
}

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  check(static_cast<bool>(in), ("open " + path).c_str());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
