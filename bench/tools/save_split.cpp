// One save of the owner, timed step by step: the workspace document of a generated plan of
// COUNT tasks written into DIR exactly as the owner writes it (its codec, its durable
// replacement), with the system calls timed as they pass. The plan is the one the owner
// holds: its series' occurrences up to today's horizon filled in, as the owner's clock does
// on its first tick, so HELD tasks in all. Prints medians over RUNS saves:
//   tasks=COUNT held=HELD serialise_ms=… write_ms=… fsync_ms=… rename_ms=… dir_fsync_ms=… total_ms=…
// serialise is the time inside the document writer less its write calls; fsync the temporary
// file's; dir_fsync the directory's after the rename.
//   bench_save_split COUNT DIR [RUNS]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/tools/large_plan.h"
#include "bench/tools/median.h"
#include "owner/state/owner_state_loading.h"
#include "platform/local_time.h"
#include "profile/durable_write.h"
#include "profile/profile_identity.h"

namespace {

using namespace planner;
using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

template <typename F>
auto timed(Clock::duration& into, F call) {
  const auto start = Clock::now();
  auto result = call();
  into += Clock::now() - start;
  return result;
}

// The real calls, each timed into its step.
class TimedCalls final : public posix::SystemCalls {
 public:
  mutable Clock::duration write_time{}, fsync_time{}, dir_fsync_time{}, rename_time{};
  mutable bool renamed = false;

  long write(int fd, const void* data, std::size_t size) const override {
    return timed(write_time, [&] { return posix::system_calls().write(fd, data, size); });
  }
  int fsync(int fd) const override {
    return timed(renamed ? dir_fsync_time : fsync_time, [&] { return posix::system_calls().fsync(fd); });
  }
  int renameat(int dir, const char* from, const char* to) const override {
    const int done = timed(rename_time, [&] { return posix::system_calls().renameat(dir, from, to); });
    renamed = true;
    return done;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: bench_save_split COUNT DIR [RUNS]\n", stderr);
    return 2;
  }
  const std::size_t count = std::strtoull(argv[1], nullptr, 10);
  const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
  auto profile = profile_directory_identity(argv[2]);
  if (!profile.ok()) {
    std::fprintf(stderr, "bench_save_split: %s\n", profile.error().text().c_str());
    return 1;
  }
  Plan plan = bench::large_plan(count);
  (void)plan.refresh_occurrences(local_today());
  const SyncFields fields;
  std::vector<double> serialise, write, fsync, rename, dir_fsync, total;
  for (int i = 0; i < runs; ++i) {
    TimedCalls calls;
    Clock::duration writer_time{};
    const auto start = Clock::now();
    auto saved = write_file_durably(
        profile.value(), "workspace.json",
        [&](posix::BufferedFileWriter& out) {
          const auto writer_start = Clock::now();
          auto written = json_owner_file_codec().write_workspace(plan, fields, out);
          writer_time = Clock::now() - writer_start;
          return written;
        },
        calls);
    const auto end = Clock::now();
    if (!saved.ok()) {
      std::fprintf(stderr, "bench_save_split: %s\n", saved.error().text().c_str());
      return 1;
    }
    serialise.push_back(ms(writer_time - calls.write_time));
    write.push_back(ms(calls.write_time));
    fsync.push_back(ms(calls.fsync_time));
    rename.push_back(ms(calls.rename_time));
    dir_fsync.push_back(ms(calls.dir_fsync_time));
    total.push_back(ms(end - start));
  }
  std::printf(
      "tasks=%zu held=%zu serialise_ms=%.2f write_ms=%.2f fsync_ms=%.2f rename_ms=%.2f dir_fsync_ms=%.2f "
      "total_ms=%.2f\n",
      count, plan.tasks.size(), bench::median(serialise), bench::median(write), bench::median(fsync),
      bench::median(rename), bench::median(dir_fsync), bench::median(total));
  return 0;
}
