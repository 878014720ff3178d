#pragma once
// Runs a program as a real child process for tests: standard input from a file, standard
// output captured. Test support only.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace planner::testing {

struct ProgramRun {
  int exit_status = -1;  // -1 when it could not be started or did not exit normally
  std::string output;
};

// A fresh directory under /tmp, removed when the value goes away.
class TempDir {
 public:
  TempDir() {
    std::string name = (std::filesystem::temp_directory_path() / "planner_test_XXXXXX").string();
    if (::mkdtemp(name.data()) != nullptr) path_ = name;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The path of a program the build made beside the tests (PLANNER_TEST_BINARY_DIR, else the
// current directory).
inline std::string built_program_path(const std::string& name) {
  const char* dir = std::getenv("PLANNER_TEST_BINARY_DIR");
  return (std::filesystem::path(dir ? dir : ".") / name).string();
}

// Runs `program` (looked up on PATH unless it holds a slash) with `args`, feeding `input` on
// standard input, and returns its exit status and standard output.
inline ProgramRun run_program(const std::string& program, const std::vector<std::string>& args,
                              const std::string& input) {
  ProgramRun run;
  TempDir dir;
  const auto in_path = dir.path() / "stdin";
  const auto out_path = dir.path() / "stdout";
  std::ofstream(in_path, std::ios::binary) << input;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> storage{program};
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : storage) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
  std::ifstream out(out_path, std::ios::binary);
  run.output.assign(std::istreambuf_iterator<char>(out), {});
  return run;
}

}  // namespace planner::testing
