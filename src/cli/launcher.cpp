#include "cli/launcher.h"

#include <vector>

#include "base/text.h"
#include "cli/output/diagnostics.h"
#include "platform/file_system.h"
#include "platform/io_error.h"
#include "platform/process_spawn.h"

namespace planner::cli {
namespace {

constexpr std::string_view kMarkerName = "quenmark.active";
constexpr std::string_view kDesktopName = "ferrowin";
constexpr std::string_view kToolName = "quenmark";

// The C library's message of a failure, without the error number.
std::string system_error_text(const IoError& error) {
  return error.os_code() ? os_error_message(*error.os_code()) : error.text();
}

// A version name is a folder name, far shorter than this; a marker that is longer, or that
// is not a regular file (a named pipe would wait for ever, a device never end), is refused.
constexpr std::size_t kMarkerLimit = 4096;

// Reads the whole file; absent when it does not exist, else its bytes or the failure.
Result<std::optional<std::string>, std::string> read_marker(const std::filesystem::path& path) {
  auto content = posix::read_regular_file_if_exists(path.string(), kMarkerLimit);
  if (!content.ok()) return err(system_error_text(content.error()));
  if (content->has_value() && !is_valid_utf8(**content)) return err(std::string("stream did not contain valid UTF-8"));
  return std::move(content).value();
}

int launcher_failure(std::string_view text) {
  write_stderr("Could not start installed Quenmark: " + std::string(text) + "\n");
  return 1;
}

}  // namespace

Result<std::filesystem::path, std::string> current_executable() {
  auto path = posix::current_executable_path();
  if (!path.ok()) return err(system_error_text(path.error()));
  return std::filesystem::path(std::move(path).value());
}

bool is_valid_version_name(std::string_view name) {
  if (name.empty() || name.front() < '0' || name.front() > '9') return false;
  for (char c : name) {
    const bool allowed =
        (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-';
    if (!allowed) return false;
  }
  return true;
}

std::optional<int> run_installed_version(const Result<std::filesystem::path, std::string>& executable,
                                         std::span<const std::string> argv) {
  if (!executable.ok()) return launcher_failure(executable.error());
  const std::filesystem::path folder = executable->parent_path();
  auto marker = read_marker(folder / kMarkerName);
  if (!marker.ok()) return launcher_failure(marker.error());
  if (!marker->has_value()) return std::nullopt;
  const std::string& version = **marker;
  if (!is_valid_version_name(version)) return launcher_failure("invalid active version");
  // The installation root holds the executable's folder; it must exist above it.
  if (!folder.has_parent_path() || folder.parent_path() == folder) return launcher_failure("invalid launcher location");
  const std::filesystem::path version_folder = folder.parent_path() / "versions" / version;

  if (argv.size() <= 1) {
    auto started = spawn_detached(version_folder / kDesktopName);
    if (!started.ok()) return launcher_failure(started.error());
    return 0;
  }
  auto status = spawn_and_wait(version_folder / kToolName, argv.subspan(1));
  if (!status.ok()) return launcher_failure(status.error());
  return *status;
}

int run_sibling_desktop() {
  auto executable = current_executable();
  Result<int, std::string> status =
      executable.ok() ? spawn_and_wait(executable->parent_path() / kDesktopName, {}) : err(executable.error());
  if (status.ok()) return *status;
  write_stderr("Could not start Quenmark: " + status.error() + "\n");
  return 1;
}

Result<int, std::string> spawn_and_wait(const std::filesystem::path& program, std::span<const std::string> args) {
  auto status = posix::run_and_wait(program.string(), std::vector<std::string>(args.begin(), args.end()));
  if (!status.ok()) return err(system_error_text(status.error()));
  return *status < 0 ? 1 : *status;
}

Status<std::string> spawn_detached(const std::filesystem::path& program) {
  auto started = posix::spawn_in_new_session(program.string(), {});
  if (!started.ok()) return err(system_error_text(started.error()));
  return Unit{};
}

}  // namespace planner::cli
