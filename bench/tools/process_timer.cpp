// Times whole processes, interleaved so that a shared machine's load falls on every command
// alike. Reads one command a line from standard input: a label, then the program (an
// absolute path) and its arguments, separated by tabs. Runs each command once untimed, then
// RUNS times round-robin with standard output on /dev/null, and prints for each label
//   LABEL wall_ms=MEDIAN cpu_ms=MEDIAN
// (cpu: user plus system time of the child). A command that fails ends the timer.
//   process_timer RUNS < commands

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/tools/median.h"

extern char** environ;

namespace {

struct Command {
  std::string label;
  std::vector<std::string> argv;
  std::vector<double> wall_ms;
  std::vector<double> cpu_ms;
};

double now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double ms(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; }

bool run_once(Command& command, bool keep) {
  std::vector<char*> argv;
  for (auto& arg : command.argv) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const double start = now_ms();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    std::cerr << "process_timer: cannot start " << command.argv[0] << "\n";
    return false;
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::cerr << "process_timer: " << command.label << " failed\n";
    return false;
  }
  if (keep) {
    command.wall_ms.push_back(now_ms() - start);
    command.cpu_ms.push_back(ms(usage.ru_utime) + ms(usage.ru_stime));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 0;
  if (runs < 1) {
    std::cerr << "usage: process_timer RUNS < commands\n";
    return 2;
  }
  std::vector<Command> commands;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.empty()) continue;
    Command command;
    std::istringstream fields(line);
    std::string field;
    std::getline(fields, command.label, '\t');
    while (std::getline(fields, field, '\t')) command.argv.push_back(field);
    if (command.argv.empty()) return 2;
    commands.push_back(std::move(command));
  }
  for (auto& command : commands)
    if (!run_once(command, false)) return 1;
  for (int i = 0; i < runs; ++i)
    for (auto& command : commands)
      if (!run_once(command, true)) return 1;
  for (const auto& command : commands)
    std::printf("%s wall_ms=%.2f cpu_ms=%.2f\n", command.label.c_str(), planner::bench::median(command.wall_ms),
                planner::bench::median(command.cpu_ms));
  return 0;
}
