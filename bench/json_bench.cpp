// The plan document codec on a generated 10,000-task plan with every kind of field in use:
// writing workspace.json pretty as the owner writes it (into a string, and streamed as the
// owner does; the goal is 15 ms in a release build), and reading the plan back, beside
// nlohmann-json's dump(2) and parse of the same bytes. Every document is made before timing
// starts; each benchmark runs five times and reports the median (the machine is shared).

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>

#include "bench/tools/large_plan.h"
#include "codecs/json/source.h"
#include "codecs/json/writer.h"
#include "codecs/plan/plan_json.h"
#include "codecs/sync/workspace_document_json.h"

namespace {

using namespace planner;

constexpr std::size_t kTasks = 10'000;

// The plan, its workspace.json bytes and nlohmann's value of them, made once.
struct Fixture {
  Plan plan = bench::large_plan(kTasks);
  SyncFields fields;
  std::string bytes;
  nlohmann::json value;

  Fixture() {
    json::Writer writer(bytes, json::Layout::pretty);
    sync_json::write_workspace_document(writer, plan, fields);
    value = nlohmann::json::parse(bytes);
    // The codec must read what it wrote, or the figures mean nothing.
    json::MemorySource source(bytes);
    auto read = plan_json::read_plan_document(source);
    if (!read.ok() || read.value() != plan) std::abort();
  }
};

const Fixture& fixture() {
  static const Fixture made;
  return made;
}

void set_bytes(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture().bytes.size()));
  state.counters["document_bytes"] = static_cast<double>(fixture().bytes.size());
}

void PlanCodecWritePretty(benchmark::State& state) {
  const Fixture& f = fixture();
  std::string out;
  for (auto _ : state) {
    out.clear();
    json::Writer writer(out, json::Layout::pretty);
    sync_json::write_workspace_document(writer, f.plan, f.fields);
    benchmark::DoNotOptimize(out.data());
  }
  set_bytes(state);
}

// The owner's way: streamed in 64 KiB pieces into a sink (here one that only counts them).
class CountingSink final : public json::ByteSink {
 public:
  Status<std::string> write(std::string_view bytes) override {
    size += bytes.size();
    return Unit{};
  }
  std::size_t size = 0;
};

void PlanCodecWritePrettyStreamed(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    CountingSink sink;
    json::Writer writer(sink, json::Layout::pretty);
    sync_json::write_workspace_document(writer, f.plan, f.fields);
    if (!writer.finish().ok() || sink.size != f.bytes.size()) state.SkipWithError("the document did not stream whole");
  }
  set_bytes(state);
}

void NlohmannDumpPretty(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    std::string out = f.value.dump(2);
    benchmark::DoNotOptimize(out.data());
  }
  set_bytes(state);
}

void PlanCodecRead(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    json::MemorySource source(f.bytes);
    auto plan = plan_json::read_plan_document(source);
    if (!plan.ok()) state.SkipWithError("the plan did not read");
    benchmark::DoNotOptimize(plan);
  }
  set_bytes(state);
}

void NlohmannParse(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    auto value = nlohmann::json::parse(f.bytes);
    benchmark::DoNotOptimize(value);
  }
  set_bytes(state);
}

}  // namespace

BENCHMARK(PlanCodecWritePretty)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PlanCodecWritePrettyStreamed)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(NlohmannDumpPretty)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PlanCodecRead)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(NlohmannParse)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
  // The documents are made before the first benchmark starts its clock.
  (void)fixture();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
