#pragma once
// What every fuzz target asks of a reader: reading never crashes, the result does not depend
// on how the bytes are chunked, and whatever is accepted is written back to a text that reads
// again to the same text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "codecs/json/source.h"

namespace planner::fuzz {

inline void require(bool condition) {
  if (!condition) std::abort();
}

// The outcome of one read as text: the value written back, or "error: " and the error.
struct Outcome {
  bool accepted = false;
  std::string text;
  bool operator==(const Outcome&) const = default;
};

// `decode(source)` reads one value from a frame source and gives its Outcome. Reads `input`
// as a whole frame and in pieces of `piece` bytes; both must agree, and an accepted value's
// text must decode again to itself.
template <typename Decode>
void check_frame_reader(std::string_view input, std::size_t piece, Decode decode) {
  json::FrameSource whole(json::read_from_memory(input, input.size() + 1), input.size());
  const Outcome first = decode(whole);
  json::FrameSource pieces(json::read_from_memory(input, piece), input.size());
  require(decode(pieces) == first);
  // A frame announced one byte longer than the stream gives is cut short: never accepted.
  json::FrameSource cut(json::read_from_memory(input, piece), input.size() + 1);
  require(!decode(cut).accepted);
  if (!first.accepted) return;
  json::FrameSource again(json::read_from_memory(first.text, piece), first.text.size());
  require(decode(again) == first);
}

}  // namespace planner::fuzz
