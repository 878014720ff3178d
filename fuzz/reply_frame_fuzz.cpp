// libFuzzer target for the frames the owner answers with: the first byte picks the kind of
// reply (the eight reply values and the start-up reply), the second the read size, the rest
// is one frame's body. Accepted replies are encoded again and must decode to the same text.

#include <cstdint>
#include <string_view>

#include "codecs/owner/frames.h"
#include "fuzz/round_trip.h"

namespace {

using namespace planner;

template <typename Value>
fuzz::Outcome decode_reply(json::FrameSource& source) {
  auto reply = decode_framed_reply<Value>(source);
  if (!reply.ok()) return {false, "error: " + reply.error().display()};
  auto text = encode_reply(*reply);
  fuzz::require(text.ok());
  return {true, *text};
}

fuzz::Outcome decode_startup(json::FrameSource& source) {
  auto reply = decode_framed_startup_reply(source);
  if (!reply.ok()) return {false, "error: " + reply.error().display()};
  auto text = encode_startup_reply(*reply);
  fuzz::require(text.ok());
  return {true, *text};
}

using Decoder = fuzz::Outcome (*)(json::FrameSource&);
constexpr Decoder kDecoders[] = {
    decode_reply<std::uint32_t>, decode_reply<std::uint64_t>, decode_reply<Unit>,
    decode_reply<Plan>,          decode_reply<SyncStatus>,    decode_reply<SyncReview>,
    decode_reply<QueryResult>,   decode_reply<CommandResult>, decode_startup,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const Decoder decode = kDecoders[data[0] % std::size(kDecoders)];
  const std::size_t piece = 1 + data[1] % 64;
  const std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);
  fuzz::check_frame_reader(input, piece, decode);
  return 0;
}
