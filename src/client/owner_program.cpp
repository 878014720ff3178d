#include "client/owner_program.h"

#include <filesystem>
#include <vector>

#include "platform/process_spawn.h"

namespace planner {

Status<std::string> become_owner_if_requested(std::span<const std::string> argv) {
  if (argv.size() < 2 || argv[1] != "--local-owner") return Unit{};
  if (argv.size() != 3) return err(std::string("expected owner profile directory"));
  auto executable = posix::current_executable_path();
  if (!executable.ok()) return err("Could not start the owner: " + executable.error().text());
  const std::string owner = (std::filesystem::path(executable.value()).parent_path() / kOwnerProgramName).string();
  const std::vector<std::string> arguments(argv.begin() + 1, argv.end());
  const IoError failure = posix::replace_process(owner, arguments, owner);
  return err("Could not start the owner: " + owner + ": " + failure.text());
}

}  // namespace planner
