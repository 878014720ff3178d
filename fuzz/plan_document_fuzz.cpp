// libFuzzer target for the plan document as profile files and plan copies are read: the
// first byte picks the read size, the rest is the file. Accepted plans are written back
// (compact and pretty) and must read again to the same plan.

#include <cstdint>
#include <string>
#include <string_view>

#include "codecs/json/writer.h"
#include "codecs/plan/plan_json.h"
#include "fuzz/round_trip.h"

namespace {

using namespace planner;

fuzz::Outcome read_file(std::string_view bytes, std::size_t piece) {
  json::FileSource source(json::read_from_memory(bytes, piece));
  auto plan = plan_json::read_plan_document(source);
  if (!plan.ok()) return {false, "error: " + plan.error().display()};
  std::string compact;
  plan_json::serialize_plan_vec(*plan, compact);
  return {true, compact};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t piece = 1 + data[0] % 64;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

  const fuzz::Outcome whole = read_file(input, json::kSourceBufferSize);
  fuzz::require(read_file(input, piece) == whole);
  if (!whole.accepted) return 0;
  fuzz::require(read_file(whole.text, piece) == whole);

  json::MemorySource memory(whole.text);
  auto plan = plan_json::read_plan_document(memory);
  fuzz::require(plan.ok());
  json::StringSink pretty;
  fuzz::require(plan_json::serialize_plan_file(*plan, pretty).ok());
  fuzz::require(read_file(pretty.text, piece) == whole);
  return 0;
}
