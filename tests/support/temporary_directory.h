#pragma once
// Test helpers: a fresh directory removed afterwards, and small file utilities.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace planner::testing {

// The name every temporary folder of a test starts with: planner-test-, then the run's tag
// (PLANNER_TEST_RUN, which CTest gives every test; see tests/leftovers) and a dash when
// there is one, so that what a run left behind can be told from another run's folders.
inline std::string temporary_folder_prefix() {
  const char* run = std::getenv("PLANNER_TEST_RUN");
  return run != nullptr && *run != '\0' ? "planner-test-" + std::string(run) + "-" : "planner-test-";
}

class TemporaryDirectory {
 public:
  TemporaryDirectory() : TemporaryDirectory(std::filesystem::temp_directory_path()) {}
  // A fresh directory inside `parent`.
  explicit TemporaryDirectory(const std::filesystem::path& parent) {
    std::string pattern = (parent / (temporary_folder_prefix() + "XXXXXX")).string();
    char* made = ::mkdtemp(pattern.data());
    if (made == nullptr) std::abort();
    path_ = std::filesystem::path(made);
  }
  ~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return path_.string() + "/" + name; }

 private:
  std::filesystem::path path_;
};

// The file's bytes; what could be read when reading fails midway (as /proc files of a
// process that ends meanwhile do), and nothing for a missing file.
inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // Unlike an istreambuf_iterator, inserting the buffer turns a read error into a flag.
  if (in) text << in.rdbuf();
  return text.str();
}

inline void write_file(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

// Puts at `path` (replacing what is there) a named pipe when `link_target` is empty, else a
// symbolic link to `link_target`: what a plan file must not be taken for. False when the
// system refuses.
inline bool place_pipe_or_link(const std::string& path, const std::string& link_target) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  if (link_target.empty()) return ::mkfifo(path.c_str(), 0600) == 0;
  std::error_code error;
  std::filesystem::create_symlink(link_target, path, error);
  return !error;
}

// What a plan file must not be taken for, each with the refusal's text: a named pipe at
// workspace.json (an empty link target), a link to the pipe at `pipe`, and a link to the
// missing file `missing` (a disk not mounted).
struct NotAPlanFile {
  std::string link_target;
  std::string refusal;
};
inline std::vector<NotAPlanFile> not_a_plan_file(const std::string& pipe, const std::string& missing) {
  return {
      {"", "workspace.json is not a regular file"},
      {pipe, "workspace.json is not a regular file"},
      {missing, "workspace.json is a link to " + missing + ", which does not exist"},
  };
}

inline std::set<std::string> directory_entries(const std::string& path) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path)) names.insert(entry.path().filename().string());
  return names;
}

}  // namespace planner::testing
