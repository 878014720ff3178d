// libFuzzer target for the JSON reader. Every input is read as one of the test types through the
// memory source and through a stream source fed in small pieces: the results (value written
// back, or error with its position) must be identical, and an accepted value must read back
// from its own compact text to the same text.

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>

#include "tests/core/json_decode.h"

namespace {

using namespace planner::json;

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first byte picks the type, the second the stream's piece size; the rest is the document.
  const auto& decoders = testing::decoders();
  auto entry = decoders.begin();
  std::advance(entry, data[0] % decoders.size());
  const testing::Decoder decode = entry->second;
  const std::size_t piece = 1 + data[1] % 64;
  const std::string input(reinterpret_cast<const char*>(data + 2), size - 2);

  MemorySource memory(input);
  const std::string whole = decode(memory);
  FrameSource frame(read_from_memory(input, piece), input.size());
  require(decode(frame) == whole);
  if (whole.find(" at line ") == std::string::npos) {
    MemorySource again(whole);
    require(decode(again) == whole);
  }
  return 0;
}
