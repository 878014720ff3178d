// Writes workspace.json for a generated plan of COUNT tasks (the benchmarks' large plan) to
// PATH, as the owner would write it.
//   bench_plan_seed [--plain] [--settled] COUNT PATH
// --plain leaves out repeat rules and series. --settled writes the plan as the owner's clock
// leaves it now: the series' occurrences filled in up to today's horizon, ended events
// completed and due reminders taken, so that an owner started on it has nothing to change.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "bench/tools/large_plan.h"
#include "codecs/json/writer.h"
#include "codecs/sync/workspace_document_json.h"
#include "platform/local_time.h"

int main(int argc, char** argv) {
  bool plain = false;
  bool settled = false;
  int at = 1;
  for (; at < argc && std::string_view(argv[at]).starts_with("--"); ++at) {
    if (std::string_view(argv[at]) == "--plain") {
      plain = true;
    } else if (std::string_view(argv[at]) == "--settled") {
      settled = true;
    } else {
      break;
    }
  }
  if (argc - at != 2) {
    std::fputs("usage: bench_plan_seed [--plain] [--settled] COUNT PATH\n", stderr);
    return 2;
  }
  planner::Plan plan = planner::bench::large_plan(std::strtoull(argv[at], nullptr, 10));
  if (plain) plan = planner::bench::without_repeats(std::move(plan));
  if (settled) {
    const planner::DateTime now = planner::local_now();
    (void)plan.refresh_occurrences(now.date);
    (void)plan.complete_ended_events(now);
    (void)plan.collect_due_reminders(now);
  }
  std::string text;
  planner::json::Writer writer(text, planner::json::Layout::pretty);
  planner::sync_json::write_workspace_document(writer, plan, planner::SyncFields{});
  const char* path = argv[at + 1];
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "bench_plan_seed: cannot write %s\n", path);
    return 1;
  }
  return 0;
}
