#include "codecs/json/utf8.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/text.h"

namespace planner::json {
namespace {

// Bytes at each boundary of the ranges that decide validity.
const std::vector<unsigned char>& boundary_bytes() {
  static const std::vector<unsigned char> bytes = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0,
                                                   0xC1, 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
  return bytes;
}

// The reader's check must agree with the planner's own (which is held to ICU's): on every
// pair of bytes, on three and four bytes from the boundaries of the ranges, and on each of
// those alone, cut short, and after ASCII that the eight-byte steps take first.
TEST(Utf8Test, AgreesWithTheTextCheckOnShortSequences) {
  auto text_of = [](std::initializer_list<unsigned> bytes) {
    std::string text;
    for (unsigned byte : bytes) text.push_back(static_cast<char>(byte));
    return text;
  };
  std::vector<std::string> sequences;
  for (unsigned first = 0; first < 256; ++first)
    for (unsigned second = 0; second < 256; ++second) sequences.push_back(text_of({first, second}));
  for (unsigned char first : boundary_bytes()) {
    for (unsigned char second : boundary_bytes()) {
      for (unsigned char third : boundary_bytes()) {
        sequences.push_back(text_of({first, second, third}));
        if (first < 0xE0) continue;
        for (unsigned char fourth : boundary_bytes()) sequences.push_back(text_of({first, second, third, fourth}));
      }
    }
  }
  for (const std::string& sequence : sequences) {
    for (const std::string& text : {sequence, sequence.substr(0, sequence.size() - 1), "abcdefghi" + sequence + "jk"}) {
      ASSERT_EQ(is_valid_utf8_fast(text), is_valid_utf8(text)) << ::testing::PrintToString(text);
    }
  }
}

}  // namespace
}  // namespace planner::json
