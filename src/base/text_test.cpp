#include <gtest/gtest.h>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/text.h"

namespace planner {
namespace {

// The text helpers decode UTF-8 and classify white space themselves; ICU, which the rest of
// the program uses for case mapping, is the reference they must agree with.

TEST(TextTest, WhiteSpaceAgreesWithIcuForEveryCodePoint) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    ASSERT_EQ(is_unicode_white_space(c), u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE) != 0)
        << std::hex << static_cast<std::uint32_t>(c);
  }
}

// The code points ICU decodes from `bytes`, ill-formed parts as -1, one entry per step.
std::vector<std::int32_t> icu_code_points(const std::string& bytes) {
  std::vector<std::int32_t> points;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const auto length = static_cast<std::int32_t>(bytes.size());
  std::int32_t i = 0;
  while (i < length) {
    UChar32 c;
    U8_NEXT(data, i, length, c);
    points.push_back(c);
  }
  return points;
}

// Every two-byte sequence, every lead byte followed by the edges of each continuation range
// and a cut-off end, with spaces around so that a misdecoding that swallows or splits a
// byte shows in the trimmed and split results.
std::vector<std::string> utf8_cases() {
  std::vector<std::string> cases;
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; ++b) cases.push_back({static_cast<char>(a), static_cast<char>(b)});
  const int edges[] = {0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0};
  for (int lead = 0xC0; lead < 256; ++lead)
    for (int second : edges)
      for (int third : edges) {
        cases.push_back({static_cast<char>(lead), static_cast<char>(second), static_cast<char>(third)});
        cases.push_back({static_cast<char>(lead), static_cast<char>(second), static_cast<char>(third), '\x80'});
        cases.push_back({static_cast<char>(lead), static_cast<char>(second), static_cast<char>(third), '\xBF', ' '});
      }
  return cases;
}

TEST(TextTest, DecodingAgreesWithIcuOnWellAndIllFormedBytes) {
  for (const std::string& bytes : utf8_cases()) {
    const std::vector<std::int32_t> points = icu_code_points(bytes);
    bool valid = true;
    for (std::int32_t c : points) valid = valid && c >= 0;
    ASSERT_EQ(is_valid_utf8(bytes), valid) << testing::PrintToString(bytes);

    // Each ill-formed step becomes one replacement character, each well-formed one stays.
    std::string replaced;
    {
      const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
      const auto length = static_cast<std::int32_t>(bytes.size());
      std::int32_t i = 0;
      while (i < length) {
        const std::int32_t start = i;
        UChar32 c;
        U8_NEXT(data, i, length, c);
        replaced += c < 0 ? std::string("\xEF\xBF\xBD")
                          : bytes.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start));
      }
    }
    ASSERT_EQ(utf8_with_replacements(bytes), replaced) << testing::PrintToString(bytes);

    // Ill-formed parts are never white space and never merge with a neighbour.
    const std::string padded = " \xC2\xA0" + bytes + "\xE3\x80\x80 ";
    std::string expected_trim;
    std::vector<std::string> expected_words;
    std::size_t at = 0;
    std::string word;
    const auto* data = reinterpret_cast<const std::uint8_t*>(padded.data());
    const auto length = static_cast<std::int32_t>(padded.size());
    std::int32_t i = 0;
    std::size_t first = padded.size(), last = 0;
    while (i < length) {
      const std::int32_t start = i;
      UChar32 c;
      U8_NEXT(data, i, length, c);
      const bool space = c >= 0 && u_hasBinaryProperty(c, UCHAR_WHITE_SPACE);
      if (space) {
        if (!word.empty()) expected_words.push_back(word);
        word.clear();
      } else {
        word += padded.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start));
        if (first == padded.size()) first = static_cast<std::size_t>(start);
        last = static_cast<std::size_t>(i);
      }
      at = static_cast<std::size_t>(i);
    }
    if (!word.empty()) expected_words.push_back(word);
    if (first != padded.size()) expected_trim = padded.substr(first, last - first);
    ASSERT_EQ(at, padded.size());
    ASSERT_EQ(trim_unicode(padded), expected_trim) << testing::PrintToString(bytes);
    ASSERT_EQ(split_unicode_white_space(padded), expected_words) << testing::PrintToString(bytes);
  }
}

TEST(TextTest, TrimsAndSplitsAtUnicodeWhiteSpace) {
  struct Case {
    std::string text;
    std::string trimmed;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"", "", {}},
      {" \t\n\v\f\r", "", {}},
      {"\xE2\x80\x83Plan\xE2\x80\xA8two\xC2\x85", "Plan\xE2\x80\xA8two", {"Plan", "two"}},
      // Zero-width space and the BOM are not white space.
      {"\xE2\x80\x8B"
       "a \xEF\xBB\xBF",
       "\xE2\x80\x8B"
       "a \xEF\xBB\xBF",
       {"\xE2\x80\x8B"
        "a",
        "\xEF\xBB\xBF"}},
      {"  one  two\xE3\x80\x80three ", "one  two\xE3\x80\x80three", {"one", "two", "three"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trim_unicode(c.text), c.trimmed) << testing::PrintToString(c.text);
    EXPECT_EQ(split_unicode_white_space(c.text), c.words) << testing::PrintToString(c.text);
    EXPECT_EQ(trimmed_non_empty(c.text).has_value(), !c.trimmed.empty());
  }
}

}  // namespace
}  // namespace planner
