// Writes workspace.json for a generated plan of COUNT tasks (the benchmarks' large plan) to
// PATH, as the owner would write it.
//   bench_plan_seed COUNT PATH

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/tools/large_plan.h"
#include "codecs/json/writer.h"
#include "codecs/sync/workspace_document_json.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: bench_plan_seed COUNT PATH\n", stderr);
    return 2;
  }
  const planner::Plan plan = planner::bench::large_plan(std::strtoull(argv[1], nullptr, 10));
  std::string text;
  planner::json::Writer writer(text, planner::json::Layout::pretty);
  planner::sync_json::write_workspace_document(writer, plan, planner::SyncFields{});
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "bench_plan_seed: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
