#include "client/owner_program.h"

#include <filesystem>
#include <vector>

#include "codecs/owner/frames.h"
#include "platform/fd_stream.h"
#include "platform/process_spawn.h"
#include "profile/owner_pipe.h"

namespace planner {

namespace {

// The client that started this process waits for one start-up frame on its standard output
// (its standard error is the null device): a start that fails here sends the reason as that
// frame, so that the client can say why no owner came up.
Status<std::string> failed_start(std::string text) {
  auto encoded = encode_startup_reply(StartupReply(err(LocalError::unavailable(text))));
  if (encoded.ok()) (void)write_frame(posix::kStandardOutput, *encoded);
  return err(std::move(text));
}

}  // namespace

Status<std::string> become_owner_if_requested(std::span<const std::string> argv) {
  if (argv.size() < 2 || argv[1] != "--local-owner") return Unit{};
  if (argv.size() != 3) return err(std::string("expected owner profile directory"));
  auto executable = posix::current_executable_path();
  if (!executable.ok()) return failed_start("Could not start the owner: " + executable.error().text());
  const std::string owner = (std::filesystem::path(executable.value()).parent_path() / kOwnerProgramName).string();
  const std::vector<std::string> arguments(argv.begin() + 1, argv.end());
  const IoError failure = posix::replace_process(owner, arguments, owner);
  return failed_start("Could not start the owner: " + owner + ": " + failure.text());
}

}  // namespace planner
