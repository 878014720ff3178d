#pragma once
// Runs a program to its end under ptrace and reads which files it had mapped at the moment
// it exited, so that a test sees every library the run loaded, also those opened late.

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/child_environment.h"

namespace planner::testing {

struct TracedRun {
  int status = -1;               // the exit status; -1 when the run could not be traced
  std::set<std::string> mapped;  // the paths of the files mapped at exit
};

// The files named in a /proc/PID/maps text.
inline std::set<std::string> mapped_files(std::istream& maps) {
  std::set<std::string> files;
  std::string line;
  while (std::getline(maps, line)) {
    const std::size_t slash = line.find('/');
    if (slash != std::string::npos) files.insert(line.substr(slash));
  }
  return files;
}

// The files a running process has mapped.
inline std::set<std::string> mapped_files_of(pid_t pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  return mapped_files(maps);
}

// Runs `program` (an absolute path) with `args`, the environment changed by `env`, standard
// output and error on /dev/null, and stops it as it exits to read its maps.
inline TracedRun run_traced_to_exit(const std::string& program, const std::vector<std::string>& args,
                                    const std::map<std::string, std::string>& env = {}) {
  std::vector<std::string> env_texts = environment_with(env);
  std::vector<char*> env_pointers = exec_pointers(env_texts);
  std::vector<std::string> argv_texts{program};
  argv_texts.insert(argv_texts.end(), args.begin(), args.end());
  std::vector<char*> argv_pointers = exec_pointers(argv_texts);
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  TracedRun run;
  if (null < 0) return run;
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Only calls that are safe after fork in a threaded process.
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(null, 2);
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(126);
    ::execve(program.c_str(), argv_pointers.data(), env_pointers.data());
    ::_exit(127);
  }
  ::close(null);
  if (pid < 0) return run;
  int status = 0;
  // The first stop is the exec; from there the child is stopped once more as it exits.
  if (::waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return run;
  ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, reinterpret_cast<void*>(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL));
  ::ptrace(PTRACE_CONT, pid, nullptr, nullptr);
  while (::waitpid(pid, &status, 0) == pid) {
    if (WIFEXITED(status)) {
      run.status = WEXITSTATUS(status);
      break;
    }
    if (WIFSIGNALED(status)) break;
    int forwarded = 0;
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      run.mapped = mapped_files_of(pid);
    } else if (WIFSTOPPED(status) && WSTOPSIG(status) != SIGTRAP) {
      forwarded = WSTOPSIG(status);
    }
    ::ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(forwarded)));
  }
  return run;
}

// Whether any of the files is a libcurl.
inline bool maps_libcurl(const std::set<std::string>& files) {
  for (const std::string& file : files)
    if (file.find("/libcurl") != std::string::npos) return true;
  return false;
}

// The window's libraries among the mapped files: GLFW, OpenGL (and its GLX, EGL and Mesa
// parts), X11 and its transport.
inline std::vector<std::string> window_libraries(const std::set<std::string>& files) {
  static const char* const kPrefixes[] = {"libglfw", "libGL", "libEGL", "libOpenGL", "libX11", "libxcb", "libgallium"};
  std::vector<std::string> found;
  for (const std::string& file : files) {
    const std::string name = file.substr(file.rfind('/') + 1);
    for (const char* prefix : kPrefixes)
      if (name.starts_with(prefix)) found.push_back(file);
  }
  return found;
}

}  // namespace planner::testing
