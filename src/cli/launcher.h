#pragma once
// Starting other programs: an installed version named by the launcher marker, or the
// desktop program beside this executable.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/result.h"

namespace planner::cli {

// The running executable's path.
Result<std::filesystem::path, std::string> current_executable();

// A version folder name: a digit first, then only ASCII letters, digits, '.' and '-'.
bool is_valid_version_name(std::string_view name);

// When the marker "quenmark.active" lies beside `executable`, hands the command line to the
// version it names and gives the exit status to end with; absent when there is no marker.
// Failures are reported on standard error ("Could not start installed Quenmark: …", status 1).
std::optional<int> run_installed_version(const Result<std::filesystem::path, std::string>& executable,
                                         std::span<const std::string> argv);

// Starts the desktop program beside this executable and waits for it; its status, or 1 after
// "Could not start Quenmark: …".
int run_sibling_desktop();

// Starts `program` with `args` (argv[0] excluded) and waits; the child's exit status (1 when
// it was ended by a signal), or the reason it could not be started.
Result<int, std::string> spawn_and_wait(const std::filesystem::path& program, std::span<const std::string> args);
// Starts `program` without arguments in its own session and does not wait for it.
Status<std::string> spawn_detached(const std::filesystem::path& program);

}  // namespace planner::cli
