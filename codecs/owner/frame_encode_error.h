#pragma once
// Why an owner message could not be encoded as the body of a frame. The messages are built
// in memory, so only a value's own writer can fail them.

#include <cstdint>
#include <string_view>

namespace planner {

enum class FrameEncodeError : std::uint8_t {
  writer_failed,  // "a value's JSON writer failed"
};

// The snake_case code, e.g. "writer_failed".
std::string_view code(FrameEncodeError error);
// The English text, e.g. "a value's JSON writer failed".
std::string_view message(FrameEncodeError error);

}  // namespace planner
