#include "workspace/widgets/text/carried_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace planner::workspace {
namespace {

using namespace std::string_literals;

constexpr char32_t kNarrow = 0xFFFF;
constexpr char32_t kWide = 0x10FFFF;

// Whether the text holds a NUL, bytes that are not UTF-8 or a code point wider than
// `widest`, as the field would see it.
bool holds_only(const std::string& field, char32_t widest) { return !CarriedText::needed(field, widest); }

TEST(CarriedText, WhatTheToolkitWouldLoseStandsInAndComesBackByteForByte) {
  struct Case {
    const char* what;
    std::string text;
    char32_t widest;
    bool needed;
  };
  const std::vector<Case> cases = {
      {"plain text in four scripts", "Tea with Анна, 東京 and Ελένη", kNarrow, false},
      {"a combining sequence", "Cafe\xCC\x81", kNarrow, false},
      {"a NUL", "nul\0byte"s, kWide, true},
      {"NULs at both ends and together", "\0\0mid\0"s, kWide, true},
      {"other control characters stay as they are", "tab\there\x01\x1f\x7f", kWide, false},
      {"an emoji in narrow characters", "Buy \xF0\x9F\x8E\x89 cake", kNarrow, true},
      {"an emoji in wide characters", "Buy \xF0\x9F\x8E\x89 cake", kWide, false},
      {"bytes that are not UTF-8", "bad \xC3 and \xED\xA0\x80 and \xFF", kWide, true},
      {"a text that already holds private-use code points and a NUL", "\xEE\x80\x80\xEE\x80\x81\0\xEE\x80\x82"s, kWide,
       true},
      {"a cut-off sequence at the end", "end \xF0\x9F\x8E", kWide, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CarriedText::needed(c.text, c.widest), c.needed) << c.what;
    CarriedText carried(c.text, c.widest);
    ASSERT_TRUE(carried.ok()) << c.what;
    EXPECT_TRUE(holds_only(carried.field(), c.widest)) << c.what;
    EXPECT_EQ(carried.field().find('\0'), std::string::npos) << c.what;
    EXPECT_EQ(carried.restored(carried.field()), c.text) << c.what;
  }
}

TEST(CarriedText, AStandInIsNoPrivateUseCodePointOfTheText) {
  // The text holds U+E000 and U+E001 itself; the NUL stands in as the first one it does not.
  const std::string text = "\xEE\x80\x80 a \0 b \xEE\x80\x81"s;
  CarriedText carried(text, kWide);
  EXPECT_EQ(carried.field(), "\xEE\x80\x80 a \xEE\x80\x82 b \xEE\x80\x81");
  // Edits around it: what was typed is kept, the NUL comes back where it went.
  std::string edited = carried.field();
  edited.insert(0, "> ");
  edited += "!";
  EXPECT_EQ(carried.restored(edited), "> " + text + "!");
  // Two NULs share one stand-in; the same bytes that are not UTF-8 share another.
  CarriedText twice("\0x\0\xFFy\xFF"s, kWide);
  EXPECT_EQ(twice.field(), "\xEE\x80\x80x\xEE\x80\x80\xEE\x80\x81y\xEE\x80\x81");
}

TEST(CarriedText, APastedStandInComesBackAsItselfNotAsWhatItStandsFor) {
  CarriedText carried("a\0b"s, kWide);
  ASSERT_EQ(carried.field(),
            "a\xEE\x80\x80"
            "b");
  // Pasting U+E000, the NUL's stand-in: the field takes another stand-in for it.
  const std::optional<char32_t> pasted = carried.arriving(0xE000);
  ASSERT_TRUE(pasted);
  EXPECT_NE(*pasted, 0xE000u);
  // A private-use code point that stands for nothing is taken as it is, and from then on is
  // never given out as a stand-in.
  EXPECT_EQ(carried.arriving(0xE002), char32_t{0xE002});
  EXPECT_EQ(carried.arriving(U'x'), char32_t{U'x'});
  const std::optional<char32_t> again = carried.arriving(0xE000);
  ASSERT_TRUE(again);
  EXPECT_NE(*again, 0xE002u);
  std::string field = carried.field();
  for (const char32_t c : {*pasted, char32_t{0xE002}, *again}) {
    // Each is a private-use code point of the Basic Multilingual Plane: three bytes.
    field.push_back(static_cast<char>(0xE0 | (c >> 12)));
    field.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    field.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  EXPECT_EQ(carried.restored(field), "a\0b\xEE\x80\x80\xEE\x80\x82\xEE\x80\x80"s);
}

TEST(CarriedText, ATextThatLeavesNoStandInFreeIsNotCarried) {
  // Every private-use code point of the Basic Multilingual Plane, then a NUL, in narrow
  // characters: nothing is left to stand in for the NUL.
  std::string text;
  for (char32_t c = 0xE000; c <= 0xF8FF; ++c) {
    text.push_back(static_cast<char>(0xE0 | (c >> 12)));
    text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  text.push_back('\0');
  EXPECT_FALSE(CarriedText(text, kNarrow).ok());
  // Wide characters still have planes 15 and 16.
  CarriedText wide(text, kWide);
  ASSERT_TRUE(wide.ok());
  EXPECT_EQ(wide.restored(wide.field()), text);
}

}  // namespace
}  // namespace planner::workspace
