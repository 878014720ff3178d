#include "codecs/json/string_bytes.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace planner::json {
namespace {

// Every length the in-place comparison takes apart (and longer ones), the same bytes and a
// difference at each position.
TEST(StringBytesTest, SameBytesAgreesWithMemcmpAtEveryLengthAndPosition) {
  const std::string text = "repeat_after_completion_and_then_some_more";
  for (std::size_t size = 0; size <= 40; ++size) {
    std::string copy = text.substr(0, size);
    EXPECT_TRUE(same_bytes(text.data(), copy.data(), size)) << size;
    for (std::size_t at = 0; at < size; ++at) {
      std::string other = copy;
      other[at] ^= 0x20;
      EXPECT_FALSE(same_bytes(text.data(), other.data(), size)) << size << " at " << at;
    }
  }
}

// Each byte that stops a run, at each position of texts long enough for every step (sixteen,
// eight and one byte): found there, and bytes above ASCII told only when some were passed.
TEST(StringBytesTest, FindStopFindsTheFirstStopAtEveryPosition) {
  for (char stop : {'"', '\\', '\n', '\x01', '\x1f'}) {
    for (std::size_t size = 1; size <= 40; ++size) {
      for (std::size_t at = 0; at < size; ++at) {
        std::string text(size, 'a');
        text[at] = stop;
        bool above_ascii = false;
        EXPECT_EQ(find_stop(text.data(), text.data() + size, above_ascii), text.data() + at) << size << " " << at;
        EXPECT_FALSE(above_ascii) << size << " " << at;
        if (at == 0) continue;
        text[at - 1] = '\xc3';
        above_ascii = false;
        EXPECT_EQ(find_stop(text.data(), text.data() + size, above_ascii), text.data() + at) << size << " " << at;
        EXPECT_TRUE(above_ascii) << size << " " << at;
      }
      const std::string plain(size, '\x7f');
      bool above_ascii = false;
      EXPECT_EQ(find_stop(plain.data(), plain.data() + size, above_ascii), plain.data() + size);
      EXPECT_FALSE(above_ascii);
    }
  }
}

}  // namespace
}  // namespace planner::json
