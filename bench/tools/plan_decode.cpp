// The decoding of the window's plan reply alone, with no owner: the generated plan of COUNT
// tasks is encoded as the owner's Desktop reply, then decoded RUNS times from memory through
// an 8 KiB frame source, as the window reads it; --document reads the plan's pretty
// workspace.json from one chunk in memory instead. Prints the median decode time; under
// callgrind, --toggle-collect=decode_once counts the decoding alone.
//   bench_plan_decode [--plain] [--document] COUNT RUNS

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/tools/large_plan.h"
#include "bench/tools/median.h"
#include "codecs/json/source.h"
#include "codecs/json/writer.h"
#include "codecs/owner/frames.h"
#include "codecs/plan/plan_json.h"
#include "codecs/sync/workspace_document_json.h"

namespace {

using namespace planner;

// One decoding of `bytes`: the plan, or none when it did not decode. Not inlined, so that
// callgrind can count it alone.
[[gnu::noinline]] std::optional<Plan> decode_once(const std::string& bytes, bool document) {
  if (document) {
    json::MemorySource source(bytes);
    auto read = plan_json::read_plan_document(source);
    if (!read.ok()) return std::nullopt;
    return std::move(read).value();
  }
  json::FrameSource source(json::read_from_memory(bytes, json::kSourceBufferSize), bytes.size());
  auto decoded = decode_framed_reply<Plan>(source);
  if (!decoded.ok() || !decoded->ok()) return std::nullopt;
  return std::move(decoded->value().value);
}

}  // namespace

int main(int argc, char** argv) {
  bool plain = false;
  bool document = false;
  int at = 1;
  for (; at < argc && std::string_view(argv[at]).starts_with("--"); ++at) {
    if (std::string_view(argv[at]) == "--plain") {
      plain = true;
    } else if (std::string_view(argv[at]) == "--document") {
      document = true;
    } else {
      break;
    }
  }
  if (argc - at != 2) {
    std::fputs("usage: bench_plan_decode [--plain] [--document] COUNT RUNS\n", stderr);
    return 2;
  }
  Plan plan = bench::large_plan(std::strtoull(argv[at], nullptr, 10));
  if (plain) plan = bench::without_repeats(std::move(plan));
  std::string bytes;
  if (document) {
    json::Writer writer(bytes, json::Layout::pretty);
    sync_json::write_workspace_document(writer, plan, SyncFields{});
  } else {
    auto encoded = encode_plan_ref_reply(Marker{}, plan);
    if (!encoded.ok()) return 1;
    bytes = std::move(encoded).value();
  }
  std::vector<double> decode_ms;
  for (int run = 0, runs = std::atoi(argv[at + 1]); run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const std::optional<Plan> decoded = decode_once(bytes, document);
    decode_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (decoded != plan) {
      std::fputs("bench_plan_decode: the decoded plan differs from the encoded one\n", stderr);
      return 1;
    }
  }
  std::printf("bytes_mb=%.1f decode_ms=%.1f\n", static_cast<double>(bytes.size()) / 1e6, bench::median(decode_ms));
  return 0;
}
