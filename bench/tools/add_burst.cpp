// Many `task add` commands at once against one owner, beside the same number one after
// another, in alternating rounds so that the shared machine's load falls on both alike.
// Each concurrent round keeps AT_ONCE commands running until COUNT have finished. Prints
// medians over ROUNDS of each:
//   adds=COUNT at_once=AT_ONCE concurrent_ms=… sequential_ms=… ratio=… concurrent_per_s=…
//   bench_add_burst QUENMARK COUNT AT_ONCE ROUNDS

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/tools/median.h"

extern char** environ;

namespace {

double now_ms() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Starts `quenmark task add TITLE` with its output on /dev/null; 0 when it cannot start.
pid_t start_add(const std::string& quenmark, const std::string& title) {
  std::vector<std::string> args{quenmark, "task", "add", title};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : 0;
}

// Waits for any started add; false when it failed.
bool reap_one() {
  int status = 0;
  return ::wait(&status) > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// COUNT adds with at most AT_ONCE running; the wall time in ms, or a negative one on failure.
double round_of_adds(const std::string& quenmark, int count, int at_once, const std::string& label) {
  const double start = now_ms();
  int running = 0;
  bool ok = true;
  for (int i = 0; i < count; ++i) {
    if (running == at_once) {
      ok = reap_one() && ok;
      --running;
    }
    if (start_add(quenmark, label + " " + std::to_string(i)) == 0) return -1;
    ++running;
  }
  for (; running > 0; --running) ok = reap_one() && ok;
  return ok ? now_ms() - start : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("usage: bench_add_burst QUENMARK COUNT AT_ONCE ROUNDS\n", stderr);
    return 2;
  }
  const std::string quenmark = argv[1];
  const int count = std::atoi(argv[2]);
  const int at_once = std::atoi(argv[3]);
  const int rounds = std::atoi(argv[4]);
  std::vector<double> concurrent, sequential;
  for (int r = 0; r < rounds; ++r) {
    const double together = round_of_adds(quenmark, count, at_once, "Burst task");
    const double one_by_one = round_of_adds(quenmark, count, 1, "Sequential task");
    if (together < 0 || one_by_one < 0) {
      std::fputs("bench_add_burst: an add failed\n", stderr);
      return 1;
    }
    concurrent.push_back(together);
    sequential.push_back(one_by_one);
  }
  const double c = planner::bench::median(concurrent);
  const double s = planner::bench::median(sequential);
  std::printf("adds=%d at_once=%d concurrent_ms=%.1f sequential_ms=%.1f ratio=%.2f concurrent_per_s=%.0f\n", count,
              at_once, c, s, c / s, count * 1000.0 / c);
  return 0;
}
