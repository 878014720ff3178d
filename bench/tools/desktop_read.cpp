// The window's read of the whole plan, against the warm owner of a profile the caller
// prepared (LOCALAPPDATA names its data folder), split into its parts. Prints medians over
// RUNS reads:
//   reply_mb=… sync_status_ms=… desktop_ms=… encode_ms=… decode_ms=… decode_in_parts_ms=… parts=…
// desktop is one Desktop request from sending to the decoded plan (the owner's encoding, the
// transfer and the decoding); encode and decode time the owner's encoding of the same plan
// and the decoding of its frame from memory, in this process, whole and in parts at once
// (as the client decodes a large plan reply).
//   bench_desktop_read [RUNS]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/tools/median.h"
#include "client/owner_client.h"
#include "codecs/json/source.h"
#include "codecs/owner/frames.h"
#include "codecs/owner/plan_reply_parts.h"
#include "platform/thread_start.h"

namespace {

using namespace planner;
using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int failed(const std::string& why) {
  std::fprintf(stderr, "bench_desktop_read: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  auto client = OwnerClient::open();
  if (!client.ok()) return failed(client.error().display());
  std::vector<double> status_ms, desktop_ms, encode_ms, reused_ms, decode_ms, parts_ms;
  const std::size_t parts = std::min<std::size_t>(usable_processors(), 4);
  double reply_mb = 0;
  for (int i = 0; i < runs; ++i) {
    auto start = Clock::now();
    auto status = client->sync_status();
    status_ms.push_back(ms_since(start));
    if (!status.ok()) return failed(status.error().display());
    start = Clock::now();
    auto plan = client->desktop();
    desktop_ms.push_back(ms_since(start));
    if (!plan.ok()) return failed(plan.error().display());
    start = Clock::now();
    auto encoded = encode_plan_ref_reply(plan->marker, plan->value);
    encode_ms.push_back(ms_since(start));
    if (!encoded.ok()) return failed("the plan could not be encoded");
    reply_mb = static_cast<double>(encoded->size()) / 1e6;
    start = Clock::now();
    auto again = encode_plan_ref_reply(plan->marker, plan->value, std::move(encoded).value());
    reused_ms.push_back(ms_since(start));
    if (!again.ok()) return failed("the plan could not be encoded");
    encoded = std::move(again);
    start = Clock::now();
    json::FrameSource source(json::read_from_memory(*encoded, json::kSourceBufferSize), encoded->size());
    auto decoded = decode_framed_reply<Plan>(source);
    decode_ms.push_back(ms_since(start));
    if (!decoded.ok()) return failed("the encoded plan could not be decoded");
    start = Clock::now();
    auto in_parts = decode_plan_reply_in_parts(*encoded, parts, [](std::size_t count, const auto& part) {
      run_in_parallel("plan-decode", count, part);
    });
    parts_ms.push_back(ms_since(start));
    if (!in_parts || !in_parts->ok() || !decoded->ok() || (*in_parts)->value != (*decoded)->value)
      return failed("the plan decoded in parts differs from the plan decoded whole");
  }
  std::printf("reply_mb=%.1f sync_status_ms=%.2f desktop_ms=%.1f encode_ms=%.1f encode_reused_ms=%.1f decode_ms=%.1f decode_in_parts_ms=%.1f parts=%zu runs=%d\n", reply_mb,
              bench::median(status_ms), bench::median(desktop_ms), bench::median(encode_ms), bench::median(reused_ms),
              bench::median(decode_ms), bench::median(parts_ms), parts, runs);
  return 0;
}
