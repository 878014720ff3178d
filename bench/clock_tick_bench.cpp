// After every change the owner's clock ticks under the owner lock, so the next request waits
// for what that tick asks of the whole plan: whether occurrences are due, whether events
// ended, which reminders are due and which come later, when the next timed event ends.
// Measured on the large plan with its series filled in, as the owner holds it; beside it, the
// owner's whole tick after a command that touched no repeating, series, event or reminding
// task (a plain task added), which keeps what the clock found instead of asking again.

#include <benchmark/benchmark.h>

#include "bench/tools/large_plan.h"
#include "model/plan.h"
#include "owner/clock/clock_thread.h"
#include "owner/owner_dispatch.h"
#include "owner/state/testing/memory_profile_files.h"

namespace planner {
namespace {

const DateTime kNow{Date::ymd(2026, 6, 1), TimeOfDay::hms(12, 0)};

Plan held_plan(std::int64_t count) {
  Plan plan = bench::large_plan(static_cast<std::size_t>(count));
  (void)plan.refresh_occurrences(kNow.date);
  (void)plan.complete_ended_events(kNow);
  (void)plan.collect_due_reminders(kNow);
  return plan;
}

void BM_OccurrencesPending(benchmark::State& state) {
  const Plan plan = held_plan(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(plan.occurrences_pending(kNow.date));
  state.counters["held"] = static_cast<double>(plan.tasks.size());
}
BENCHMARK(BM_OccurrencesPending)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Everything the tick after a change asks when it finds nothing to do.
void BM_TickQuestions(benchmark::State& state) {
  const Plan plan = held_plan(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(plan.occurrences_pending(kNow.date));
    benchmark::DoNotOptimize(plan.has_ended_events(kNow));
    benchmark::DoNotOptimize(plan.has_due_reminders(kNow));
    benchmark::DoNotOptimize(plan.future_reminder_moments(kNow));
    benchmark::DoNotOptimize(plan.next_timed_event_end(kNow));
  }
  state.counters["held"] = static_cast<double>(plan.tasks.size());
}
BENCHMARK(BM_TickQuestions)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A plain task added through the owner's dispatch (untimed, with its save into memory), then
// the clock's tick (timed).
void BM_TickAfterPlainAdd(benchmark::State& state) {
  auto disk = std::make_shared<testing::MemoryDisk>();
  disk->workspace = WorkspaceDocument{held_plan(state.range(0)), SyncFields{}};
  std::unique_ptr<OwnerState> owner = testing::state_over(disk, SyncSetting::off());
  ClockMemory memory;
  if (!clock_tick(*owner, memory, kNow).ok()) state.SkipWithError("the first tick failed");
  for (auto _ : state) {
    state.PauseTiming();
    Request add{Request::ExecuteOn{Command{Command::Create{"Plain task", {}, {}, {}, {}}}, kNow.date}};
    (void)dispatch_request(*owner, add);
    state.ResumeTiming();
    auto ticked = clock_tick(*owner, memory, kNow);
    benchmark::DoNotOptimize(ticked);
  }
  state.counters["held"] = static_cast<double>(owner->plan().tasks.size());
}
BENCHMARK(BM_TickAfterPlainAdd)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace planner

BENCHMARK_MAIN();
