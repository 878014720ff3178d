/*
 * Runs an Xvfb server for a test and learns the display number from the server itself, through a
 * pipe, so none has to be picked beforehand. When the pipe, the start or the reading of the number
 * fails, the name stays empty and ok() is false. The destructor ends a server that was started,
 * named or not.
 */
#include "workspace/testing/xvfb_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/child_environment.h"
#include "tests/support/owner_processes.h"

namespace planner::workspace::testing {

namespace {

// Reads what the server writes on its display descriptor: the display number and a newline.
std::string read_display_number(int fd) {
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The number may come in pieces, so text is gathered up to the newline. Each poll lasts at most
  // 200 ms so that the deadline is looked at again, and a closed pipe ends the loop early.
  while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    if (::poll(&ready, 1, 200) <= 0) continue;
    char buffer[32];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  const auto end = text.find('\n');
  return end == std::string::npos ? std::string() : text.substr(0, end);
}

}  // namespace

XvfbDisplay::XvfbDisplay() {
  int pipe_ends[2];
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return;
  std::vector<std::string> env_texts = planner::testing::environment_with({});
  std::vector<char*> env_pointers = planner::testing::exec_pointers(env_texts);
  std::vector<std::string> args{"Xvfb",         "-displayfd", "3",   "-screen", "0",
                                "1920x1080x24", "-nolisten",  "tcp", "-noreset"};
  std::vector<char*> argv = planner::testing::exec_pointers(args);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // Descriptor 3 is the one named after -displayfd. The actions run in the order they were added:
  // the copy has to be made before everything from 4 up is closed, or the pipe's end could already
  // be gone.
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], 3);
  posix_spawn_file_actions_addclosefrom_np(&actions, 4);
  const bool started = ::posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), env_pointers.data()) == 0;
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_ends[1]);
  if (!started) {
    // After a failed spawn the pid's value is unspecified, and the destructor would signal
    // whatever it held.
    pid_ = -1;
    ::close(pipe_ends[0]);
    return;
  }
  // The parent's own write end is closed by now; otherwise a server that died would never show as
  // end of file, and the read would last the full 20 seconds.
  const std::string number = read_display_number(pipe_ends[0]);
  ::close(pipe_ends[0]);
  if (number.empty()) return;
  // Set before parking, as park_pointer returns at once while the name is empty.
  name_ = ":" + number;
  park_pointer();
}

XvfbDisplay::~XvfbDisplay() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  // SIGKILL is sent only when the wait brought no exit and the process is still alive.
  if (planner::testing::wait_for_exit(pid_, std::chrono::seconds(10)) < 0 && planner::testing::process_alive(pid_)) {
    ::kill(pid_, SIGKILL);
    planner::testing::wait_for_exit(pid_, std::chrono::seconds(10));
  }
}

void XvfbDisplay::park_pointer() const {
  if (name_.empty()) return;
  // Coordinates count from 0, so 1919, 1079 is the last pixel of the 1920 by 1080 screen.
  const pid_t mover =
      planner::testing::start_program("/usr/bin/xdotool", {"mousemove", "1919", "1079"}, "/dev/null", environment());
  if (mover > 0) planner::testing::wait_for_exit(mover, std::chrono::seconds(10));
}

}  // namespace planner::workspace::testing
