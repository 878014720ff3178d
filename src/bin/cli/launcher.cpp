/*
 * Starts programs that lie in places worked out from the running executable's path.
 * run_installed_version reads a marker file beside the executable for a version name, then runs
 * that version's desktop program detached or its command-line tool to the end; run_sibling_desktop
 * runs the desktop program in the same folder. Failures travel up as error texts and end as a
 * message on stderr with exit status 1.
 */
#include "bin/cli/launcher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/text.h"
#include "bin/cli/output/diagnostics.h"

extern char** environ;

namespace planner::cli {
namespace {

constexpr std::string_view kMarkerName = "quenmark.active";
constexpr std::string_view kDesktopName = "ferrowin";
constexpr std::string_view kToolName = "quenmark";

std::string system_error_text(int code) { return std::strerror(code); }

// Reads the whole file; absent when it does not exist, else its bytes or the failure.
Result<std::optional<std::string>, std::string> read_marker(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file is the one failure taken as "no marker"; others, such as denied permission,
    // are reported.
    if (errno == ENOENT) return std::optional<std::string>();
    return err(system_error_text(errno));
  }
  std::string content;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Saved first, because close may change errno.
      const int code = errno;
      ::close(fd);
      return err(system_error_text(code));
    }
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  if (!is_valid_utf8(content)) return err(std::string("stream did not contain valid UTF-8"));
  return std::optional<std::string>(std::move(content));
}

int launcher_failure(std::string_view text) {
  write_stderr("Could not start installed Quenmark: " + std::string(text) + "\n");
  return 1;
}

// The pointers lead into `texts`, which must stay alive and unchanged until the spawn call
// returns. The closing null marks the end of the argument list.
std::vector<char*> argv_pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

Result<std::filesystem::path, std::string> current_executable() {
  std::error_code error;
  // On Linux this link names the running program's file, whatever argv[0] or the working directory
  // says.
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return err(error.message());
  return path;
}

// The name becomes one path component: a leading digit rules out "..", and "/" is not allowed.
// "1.2.0-rc1" passes; "v1", "" and "1.2\n" fail, so the marker must not end in a line break.
bool is_valid_version_name(std::string_view name) {
  if (name.empty() || name.front() < '0' || name.front() > '9') return false;
  for (char c : name) {
    const bool allowed =
        (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-';
    if (!allowed) return false;
  }
  return true;
}

// Absent means there is no marker and nothing was started or printed. Otherwise the value is an
// exit status: 1 after a reported failure, 0 once the desktop program has started, or the tool's
// own.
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
  // With the executable in /opt/app/bin and the marker "2.1", this is /opt/app/versions/2.1.
  const std::filesystem::path version_folder = folder.parent_path() / "versions" / version;

  // Also covers an empty argv, for which subspan(1) below would be out of range.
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
  // The program's path takes the place of argv[0], so `args` must hold just the arguments after
  // it.
  std::vector<std::string> texts{program.string()};
  texts.insert(texts.end(), args.begin(), args.end());
  std::vector<char*> pointers = argv_pointers(texts);
  pid_t pid = 0;
  // posix_spawn reports a program that cannot be executed as its result, so a missing or
  // unrunnable program is a failure to start rather than a child that exits.
  if (const int code = ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, pointers.data(), environ); code != 0)
    return err(system_error_text(code));
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so EINTR waits again.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return err(system_error_text(errno));
  }
  // A child ended by a signal has no exit status and counts as 1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// Success means that the program started; its exit status is not collected. Having its own
// session, it is detached from the launcher's terminal.
Status<std::string> spawn_detached(const std::filesystem::path& program) {
  std::vector<std::string> texts{program.string()};
  std::vector<char*> pointers = argv_pointers(texts);
  posix_spawnattr_t attributes;
  ::posix_spawnattr_init(&attributes);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int code = ::posix_spawn(&pid, program.c_str(), nullptr, &attributes, pointers.data(), environ);
  ::posix_spawnattr_destroy(&attributes);
  if (code != 0) return err(system_error_text(code));
  return Unit{};
}

}  // namespace planner::cli
