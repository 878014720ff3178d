// libFuzzer target for the frames a client sends the owner: the first byte picks the read
// size, the rest is one frame's body. Accepted requests are encoded again and must decode to
// the same text.

#include <cstdint>
#include <string_view>

#include "codecs/owner/frames.h"
#include "fuzz/round_trip.h"

using namespace planner;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t piece = 1 + data[0] % 64;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  fuzz::check_frame_reader(input, piece, [](json::FrameSource& source) -> fuzz::Outcome {
    auto request = decode_framed_request(source);
    if (!request.ok()) return {false, "error: " + request.error().display()};
    return {true, encode_request(*request)};
  });
  return 0;
}
