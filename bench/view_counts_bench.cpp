// The navigation's task counts (Inbox, Today and every project) over the generated plan at
// 10,000 tasks (101 projects) and 100,000 tasks (1,001 projects), the occurrences of its
// series filled in as the owner holds them; the window counts again whenever the plan
// changes. Beside it, at 10,000 tasks, the same counts taken one view at a time (a pass over
// every task for each project), the cost the single pass replaces.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>

#include "bench/tools/large_plan.h"
#include "model/task_filters.h"
#include "model/view_counts.h"

namespace planner {
namespace {

const Date kToday = Date::ymd(2026, 7, 1);

const Plan& held_plan(std::int64_t tasks) {
  static std::map<std::int64_t, Plan> plans;
  auto found = plans.find(tasks);
  if (found == plans.end()) {
    Plan plan = bench::large_plan(static_cast<std::size_t>(tasks));
    (void)plan.refresh_occurrences(kToday);
    found = plans.emplace(tasks, std::move(plan)).first;
  }
  return found->second;
}

void set_counters(benchmark::State& state, const Plan& plan) {
  state.counters["held_tasks"] = static_cast<double>(plan.tasks.size());
  state.counters["projects"] = static_cast<double>(plan.projects.size());
}

void BM_CountViewsOnePass(benchmark::State& state) {
  const Plan& plan = held_plan(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(count_views(plan.tasks, kToday));
  set_counters(state, plan);
}
BENCHMARK(BM_CountViewsOnePass)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

std::size_t count_one_view(const Plan& plan, const View& view) {
  return static_cast<std::size_t>(std::count_if(plan.tasks.begin(), plan.tasks.end(), [&](const Task& task) {
    return task_matches_view(task, view, kToday);
  }));
}

void BM_CountViewsOneViewAtATime(benchmark::State& state) {
  const Plan& plan = held_plan(state.range(0));
  for (auto _ : state) {
    std::size_t total = count_one_view(plan, View(ViewKind::Inbox)) + count_one_view(plan, View(ViewKind::Today));
    for (const Project& project : plan.projects) total += count_one_view(plan, View::project_view(project.id));
    benchmark::DoNotOptimize(total);
  }
  set_counters(state, plan);
}
BENCHMARK(BM_CountViewsOneViewAtATime)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace planner

BENCHMARK_MAIN();
