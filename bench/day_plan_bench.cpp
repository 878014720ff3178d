// The day plan and every query over a 10,000-task plan: what the command-line program and
// the desktop day view wait for. The day plan must stay well under a millisecond.

#include <benchmark/benchmark.h>

#include <string>

#include "commands/query.h"
#include "model/day_schedule/build_day_plan.h"
#include "bench/generated_plan.h"
#include "model/plan.h"

namespace planner {
namespace {

using bench::generated_plan;
using bench::kTaskCount;
using bench::kToday;

void BM_BuildDayPlan(benchmark::State& state) {
  const Plan plan = generated_plan(state.range(0) != 0);
  std::size_t blocks = 0;
  for (auto _ : state) {
    DaySchedule schedule = build_day_plan(plan, kToday);
    blocks = schedule.blocks.size();
    benchmark::DoNotOptimize(schedule);
  }
  state.counters["blocks"] = static_cast<double>(blocks);
}
BENCHMARK(BM_BuildDayPlan)->ArgName("crowded")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void run_query(benchmark::State& state, const Query& query) {
  const Plan plan = generated_plan(false);
  for (auto _ : state) {
    Result<QueryResult, CommandError> result = query.execute(plan, kToday);
    benchmark::DoNotOptimize(result);
  }
}

void BM_QueryGet(benchmark::State& state) { run_query(state, Query{Query::Get{std::to_string(100 + kTaskCount - 1)}}); }
BENCHMARK(BM_QueryGet)->Unit(benchmark::kMicrosecond);

void BM_QueryInbox(benchmark::State& state) { run_query(state, Query{Query::Inbox{}}); }
BENCHMARK(BM_QueryInbox)->Unit(benchmark::kMicrosecond);

void BM_QueryFind(benchmark::State& state) { run_query(state, Query{Query::Find{"GARDEN step"}}); }
BENCHMARK(BM_QueryFind)->Unit(benchmark::kMicrosecond);

void BM_QueryDay(benchmark::State& state) { run_query(state, Query{Query::Day{kToday}}); }
BENCHMARK(BM_QueryDay)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace planner

BENCHMARK_MAIN();
