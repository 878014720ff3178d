#pragma once
// Test helpers: a fresh directory removed afterwards, and small file utilities.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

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

inline std::set<std::string> directory_entries(const std::string& path) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path)) names.insert(entry.path().filename().string());
  return names;
}

}  // namespace planner::testing
