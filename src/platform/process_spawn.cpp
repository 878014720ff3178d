/*
 * Starts other programs with posix_spawn, or turns this process into one with execve. Each
 * spawning function fills a SpawnSetup, builds an argv that borrows the caller's strings, and
 * starts the child with this process's environment. The child is then either waited for, its
 * status reduced to one number, or left to a detached thread that reaps it. Descriptors from 3 up
 * are closed in each spawned child, while replace_process leaves them to their close-on-exec
 * marks.
 */
#include "platform/process_spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace planner::posix {

namespace {

// posix_spawn's attributes and file actions, released on every path.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawnattr_init(&attributes_);
    posix_spawn_file_actions_init(&actions_);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  // A copy would destroy the same attributes and actions twice.
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  posix_spawnattr_t* attributes() { return &attributes_; }
  posix_spawn_file_actions_t* actions() { return &actions_; }

 private:
  posix_spawnattr_t attributes_;
  posix_spawn_file_actions_t actions_;
};

// The pointers borrow from both parameters, so the strings must stay alive and unchanged until the
// spawn or exec call returns. "/bin/ls" with {"-l"} gives "/bin/ls", "-l" and the null that ends
// the list.
std::vector<char*> argument_vector(const std::string& executable, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(executable.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  return argv;
}

// Standard input (and error when `stderr_too`) on /dev/null; descriptors from 3 up closed.
int redirect_to_null(posix_spawn_file_actions_t* actions, bool stdout_too) {
  int rc = posix_spawn_file_actions_addopen(actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (rc == 0 && stdout_too) rc = posix_spawn_file_actions_addopen(actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (rc == 0) rc = posix_spawn_file_actions_addopen(actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // File actions run in the order they were added, so this must follow a dup2 from a higher
  // descriptor: closing first would take away its source.
  if (rc == 0) rc = posix_spawn_file_actions_addclosefrom_np(actions, 3);
  return rc;
}

// Reaps the child in the background so that none is left as a zombie.
void reap_in_background(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    // Any failure but EINTR ends the loop too, such as ECHILD when there is no such child left to
    // wait for.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace

Result<DetachedChild, IoError> spawn_detached_with_stdout_pipe(const std::string& executable,
                                                               const std::vector<std::string>& arguments,
                                                               const std::string& shown_name) {
  if (executable.empty() || executable.front() != '/')
    return err(IoError(IoErrorKind::InvalidInput, "invalid owner path"));
  int pipe_ends[2];
  // Close-on-exec from the start, so that a program another thread starts meanwhile does not
  // inherit the write end and hold the stream open.
  if (::pipe2(pipe_ends, O_CLOEXEC) != 0) return err(IoError::from_os(errno));
  UniqueFd read_end(pipe_ends[0]);
  UniqueFd write_end(pipe_ends[1]);

  SpawnSetup setup;
  // A new session has no controlling terminal, so a Ctrl-C typed at the starter's terminal is not
  // sent to the child.
  int rc = posix_spawnattr_setflags(setup.attributes(), POSIX_SPAWN_SETSID);
  // The child's standard output is the write end; dup2 clears close-on-exec on the copy.
  if (rc == 0) rc = posix_spawn_file_actions_adddup2(setup.actions(), write_end.get(), STDOUT_FILENO);
  if (rc == 0) rc = redirect_to_null(setup.actions(), false);
  // The posix_spawn family returns the error number itself, so rc is used here and not errno.
  if (rc != 0) return err(IoError::from_os(rc));

  // Both operands are const strings, so the conditional yields a reference and not a temporary
  // whose pointer would dangle in argv.
  std::vector<char*> argv = argument_vector(shown_name.empty() ? executable : shown_name, arguments);
  pid_t pid = -1;
  rc = posix_spawn(&pid, executable.c_str(), setup.actions(), setup.attributes(), argv.data(), environ);
  if (rc != 0) return err(IoError::from_os(rc));
  // Only the child may hold the write end, so that its exit ends our stream.
  write_end.reset();
  reap_in_background(pid);
  return DetachedChild{pid, std::move(read_end)};
}

Result<int, IoError> run_quietly_and_wait(const std::string& executable, const std::vector<std::string>& arguments) {
  SpawnSetup setup;
  const int rc = redirect_to_null(setup.actions(), true);
  if (rc != 0) return err(IoError::from_os(rc));
  std::vector<char*> argv = argument_vector(executable, arguments);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, executable.c_str(), setup.actions(), setup.attributes(), argv.data(), environ);
  if (spawned != 0) return err(IoError::from_os(spawned));
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    // An interrupted wait says nothing about the child, which may still be running, so wait again.
    if (errno != EINTR) return err(IoError::from_os(errno));
  }
  // WEXITSTATUS has a meaning only after a normal exit: exit(3) gives 3, while death by a signal
  // gives -1, which no exit status can be.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Result<int, IoError> run_and_wait(const std::string& executable, const std::vector<std::string>& arguments) {
  SpawnSetup setup;
  const int rc = posix_spawn_file_actions_addclosefrom_np(setup.actions(), 3);
  if (rc != 0) return err(IoError::from_os(rc));
  std::vector<char*> argv = argument_vector(executable, arguments);
  pid_t pid = -1;
  // posix_spawn reports a program that cannot be executed as its result, so a missing or
  // unrunnable program is a failure to start rather than a child that exits.
  const int spawned = posix_spawn(&pid, executable.c_str(), setup.actions(), setup.attributes(), argv.data(), environ);
  if (spawned != 0) return err(IoError::from_os(spawned));
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return err(IoError::from_os(errno));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

Status<IoError> spawn_in_new_session(const std::string& executable, const std::vector<std::string>& arguments) {
  SpawnSetup setup;
  int rc = posix_spawnattr_setflags(setup.attributes(), POSIX_SPAWN_SETSID);
  if (rc == 0) rc = posix_spawn_file_actions_addclosefrom_np(setup.actions(), 3);
  if (rc != 0) return err(IoError::from_os(rc));
  std::vector<char*> argv = argument_vector(executable, arguments);
  pid_t pid = -1;
  rc = posix_spawn(&pid, executable.c_str(), setup.actions(), setup.attributes(), argv.data(), environ);
  if (rc != 0) return err(IoError::from_os(rc));
  reap_in_background(pid);
  return Unit{};
}

IoError replace_process(const std::string& executable, const std::vector<std::string>& arguments,
                        const std::string& shown_name) {
  // An empty `shown_name` is passed on as an empty argv[0]; there is no fallback to `executable`
  // here.
  std::vector<char*> argv = argument_vector(shown_name, arguments);
  ::execve(executable.c_str(), argv.data(), environ);
  return IoError::from_os(errno);
}

Result<std::string, IoError> current_executable_path() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  if (length < 0) return err(IoError::from_os(errno));
  // readlink cuts a longer path without an error, so a completely filled buffer counts as cut:
  // 4095 bytes pass, 4096 are refused.
  if (static_cast<std::size_t>(length) == path.size())
    return err(IoError(IoErrorKind::InvalidData, "executable path too long"));
  path.resize(static_cast<std::size_t>(length));
  return path;
}

}  // namespace planner::posix
