// Generation runs on every save and every clock tick over all templates: how long one run takes
// on a plan whose series are already generated (the common case) and on a fresh plan.

#include <benchmark/benchmark.h>

#include "model/plan.h"
#include "model/recurrence/occurrences.h"
#include "model/recurrence/series.h"

namespace planner {
namespace {

const Date kToday = Date::ymd(2024, 3, 10);

Plan plan_with_templates(std::int64_t count) {
  Plan plan;
  const Repeat kinds[] = {Repeat::Daily, Repeat::Weekly, Repeat::Monthly, Repeat::Yearly, Repeat::AfterCompletion};
  for (std::int64_t i = 0; i < count; ++i) {
    Task task;
    task.id = plan.next_id++;
    task.title = "Template";
    task.start = kToday.plus_days(-i % 400);
    task.repeat = kinds[i % 5];
    task.repeat_template = true;
    if (task.repeat == Repeat::Monthly) task.repeat_rule.calendar_days = {CalendarDay{MonthPattern::day(31), {}}};
    plan.tasks.push_back(task);
  }
  return plan;
}

void BM_RefreshGeneratedPlan(benchmark::State& state) {
  Plan plan = plan_with_templates(state.range(0));
  (void)plan.refresh_occurrences(kToday);
  for (auto _ : state) benchmark::DoNotOptimize(plan.refresh_occurrences(kToday));
  state.counters["tasks"] = static_cast<double>(plan.tasks.size());
}
BENCHMARK(BM_RefreshGeneratedPlan)->Arg(10)->Arg(100)->Arg(500);

void BM_RefreshFreshPlan(benchmark::State& state) {
  const Plan fresh = plan_with_templates(state.range(0));
  for (auto _ : state) {
    Plan plan = fresh;
    benchmark::DoNotOptimize(plan.refresh_occurrences(kToday));
  }
}
BENCHMARK(BM_RefreshFreshPlan)->Arg(10)->Arg(100);

void BM_PreviewWithLateWindow(benchmark::State& state) {
  RepeatRule rule;
  rule.end = RepeatEnd::after(20000);
  const Date start = Date::ymd(1990, 1, 1);
  for (auto _ : state) benchmark::DoNotOptimize(task_occurrences(rule, Repeat::Daily, start, kToday));
}
BENCHMARK(BM_PreviewWithLateWindow);

}  // namespace
}  // namespace planner

BENCHMARK_MAIN();
