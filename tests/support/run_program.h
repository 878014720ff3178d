#pragma once
// Runs programs as real child processes for tests: the programs the build made, starting
// one with a chosen environment and streams, and running one to its end with its standard
// output, standard error and exit status collected.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/child_environment.h"
#include "tests/support/temporary_directory.h"

namespace planner::testing {

// The path of a program the build made beside the tests: in PLANNER_TEST_BINARY_DIR, else
// beside the running test binary.
inline std::string built_program_path(const std::string& name) {
  const char* dir = std::getenv("PLANNER_TEST_BINARY_DIR");
  if (dir != nullptr) return (std::filesystem::path(dir) / name).string();
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

// The built quenmark.
inline std::filesystem::path quenmark_binary() { return built_program_path("quenmark"); }

// Starts `program` (looked up on PATH unless it holds a slash) with `args`, the test's
// environment changed by `env` (an empty value removes a variable), standard input from
// `stdin_path`, standard output into `stdout_path` and standard error into `stderr_path`
// (/dev/null when empty), nothing else open. Returns the child's pid, or -1.
inline pid_t start_program(const std::string& program, const std::vector<std::string>& args,
                           const std::string& stdout_path, const std::map<std::string, std::string>& env = {},
                           const std::string& stderr_path = {}, const std::string& stdin_path = "/dev/null") {
  std::vector<std::string> env_texts = environment_with(env);
  std::vector<char*> env_pointers = exec_pointers(env_texts);
  std::vector<std::string> argv_texts{program};
  argv_texts.insert(argv_texts.end(), args.begin(), args.end());
  std::vector<char*> argv_pointers = exec_pointers(argv_texts);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, stdin_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string err_path = stderr_path.empty() ? "/dev/null" : stderr_path;
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Nothing the test process holds leaks into the child.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = -1;
  if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv_pointers.data(), env_pointers.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

struct ProgramRun {
  int status = -1;  // exit status, or -1 when it could not be started or did not exit normally
  std::string out;
  std::string err;
};

// Waits for the child to end; its exit status, or -1 when it did not exit normally.
inline int wait_for_end(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs `program` with `args` to its end; `env` entries replace or add variables (an empty
// value removes one). Standard input is empty, standard output goes to `stdout_path` when
// given (and is then not collected), standard error to a file of `scratch`.
inline ProgramRun run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                              const std::map<std::string, std::string>& env, const TemporaryDirectory& scratch,
                              const std::string& stdout_path = {}) {
  const std::string out_path = stdout_path.empty() ? scratch.file("stdout") : stdout_path;
  const std::string err_path = scratch.file("stderr");
  ProgramRun run;
  const pid_t pid = start_program(program.string(), args, out_path, env, err_path);
  if (pid > 0) run.status = wait_for_end(pid);
  if (stdout_path.empty()) run.out = read_file(out_path);
  run.err = read_file(err_path);
  return run;
}

// Runs `program` with `args` to its end, feeding `input` on standard input.
inline ProgramRun run_program(const std::string& program, const std::vector<std::string>& args,
                              const std::string& input) {
  TemporaryDirectory scratch;
  write_file(scratch.file("stdin"), input);
  ProgramRun run;
  const pid_t pid =
      start_program(program, args, scratch.file("stdout"), {}, scratch.file("stderr"), scratch.file("stdin"));
  if (pid > 0) run.status = wait_for_end(pid);
  run.out = read_file(scratch.file("stdout"));
  run.err = read_file(scratch.file("stderr"));
  return run;
}

}  // namespace planner::testing
