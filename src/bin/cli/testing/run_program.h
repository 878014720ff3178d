#pragma once
// For tests: runs a program to its end with chosen arguments and environment and collects
// its standard output, standard error and exit status.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_environment.h"

namespace planner::cli::testing {

struct ProgramRun {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out;
  std::string err;
};

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The built quenmark: in the build directory, where the test binary lies too.
inline std::filesystem::path quenmark_binary() {
  const char* dir = std::getenv("PLANNER_TEST_BINARY_DIR");
  if (dir != nullptr) return std::filesystem::path(dir) / "quenmark";
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "quenmark";
}

// A fresh directory removed at the end of the test.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quenmark-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Runs `program` with `args` (argv[0] is the program's path); `env` entries replace or add
// variables (an empty value removes one). Standard output goes to `stdout_path` when given.
inline ProgramRun run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                              const std::map<std::string, std::string>& env, const TempDir& scratch,
                              const std::string& stdout_path = {}) {
  std::vector<std::string> env_texts = planner::testing::environment_with(env);
  std::vector<char*> env_pointers = planner::testing::exec_pointers(env_texts);

  std::vector<std::string> argv_texts{program.string()};
  argv_texts.insert(argv_texts.end(), args.begin(), args.end());
  std::vector<char*> argv_pointers = planner::testing::exec_pointers(argv_texts);

  const std::string out_path = stdout_path.empty() ? (scratch.path() / "stdout").string() : stdout_path;
  const std::string err_path = (scratch.path() / "stderr").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  ProgramRun run;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv_pointers.data(), env_pointers.data()) == 0) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  if (stdout_path.empty()) run.out = read_file(out_path);
  run.err = read_file(err_path);
  return run;
}

}  // namespace planner::cli::testing
