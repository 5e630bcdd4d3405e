/*
 * Starts a program with a given string as its standard input, gathers its standard output through
 * a pipe, and then collects its exit status. A separate helper loads a file into a string. The
 * whole input is on disk before the child starts, so one thread can feed and drain it in turn.
 * Setup failures throw, while a program that starts and then ends badly shows only in the returned
 * struct.
 */
#include "run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

ProgramRun run_program(const std::string& path, const std::string& input) {
  // Standard input comes from a temporary file, so the program can never block on it.
  std::string input_name = (std::filesystem::temp_directory_path() / "d2o-input-XXXXXX").string();
  const int input_fd = mkstemp(input_name.data());
  if (input_fd < 0) throw std::runtime_error("mkstemp failed");
  if (write(input_fd, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
    throw std::runtime_error("write failed");
  // The child shares this descriptor's offset, so without the rewind it would start at the end and
  // read nothing.
  lseek(input_fd, 0, SEEK_SET);
  unlink(input_name.c_str());

  int out_pipe[2];
  if (pipe(out_pipe) != 0) throw std::runtime_error("pipe failed");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input_fd, 0);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
  posix_spawn_file_actions_addclose(&actions, out_pipe[0]);

  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  pid_t pid;
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must be closed before the read loop, or read would never see end of
  // file.
  close(out_pipe[1]);
  close(input_fd);
  if (spawned != 0) throw std::runtime_error("cannot start " + path);

  ProgramRun run{"", -1};
  char buffer[65536];
  ssize_t n;
  while ((n = read(out_pipe[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, n);
  close(out_pipe[0]);
  int status = 0;
  // Waiting comes after draining, since a child blocked on a full pipe would never exit.
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
  return run;
}

std::string read_file(const std::string& path, bool& found) {
  std::ifstream in(path, std::ios::binary);
  // Taken from the open alone, so an empty file still counts as found.
  found = static_cast<bool>(in);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
