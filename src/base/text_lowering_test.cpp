#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/text.h"

namespace planner {
namespace {

std::string utf8(std::uint32_t point) {
  std::string out;
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | point >> 6);
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | point >> 12);
    out += static_cast<char>(0x80 | (point >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
  return out;
}

// ASCII, Latin-1, Cyrillic and general punctuation take a short path; each code point up to
// U+207F must lower exactly as the full Unicode mapping does, which a trailing Greek letter
// (outside the short path) forces.
TEST(TextLoweringTest, TheShortPathAgreesWithTheFullMapping) {
  for (std::uint32_t point = 1; point < 0x2080; ++point) {
    if (point >= 0x800 && point < 0x2000) continue;
    const std::string text = utf8(point);
    EXPECT_EQ(to_unicode_lower(text + "Ω"), to_unicode_lower(text) + "ω") << point;
  }
  EXPECT_EQ(to_unicode_lower("Hello, WORLD 42!"), "hello, world 42!");
  EXPECT_EQ(to_unicode_lower(std::string("A\0B", 3)), std::string("a\0b", 3));
  EXPECT_EQ(to_unicode_lower("Купить МОЛОКО — Café ÀÞ×"), "купить молоко — café àþ×");
  // Past the short path's code points the full mapping applies to the whole text.
  EXPECT_EQ(to_unicode_lower("ΣΟΦΙΑ İ Ab"), "σοφια i̇ ab");
}

// Plain ASCII is lowered a block of bytes at a time: every byte around 'A' to 'Z', at every place
// of a block, before and after a letter that is not ASCII.
TEST(TextLoweringTest, AsciiIsLoweredAtEveryPlaceOfABlock) {
  const std::string ascii = "@AZ[`az{Quick BROWN fox 0-9 \x01\x7F";
  const auto lowered = [](std::string text) {
    for (char& c : text)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
  };
  for (std::size_t before = 0; before <= ascii.size(); ++before) {
    const std::string head = ascii.substr(ascii.size() - before);
    for (std::size_t after = 0; after <= 33; ++after) {
      const std::string tail = ascii.substr(0, after);
      EXPECT_EQ(to_unicode_lower(head + tail), lowered(head + tail));
      EXPECT_EQ(to_unicode_lower(head + "ЖÀ" + tail), lowered(head) + "жà" + lowered(tail));
    }
  }
}

// Malformed UTF-8 is kept as it stands, whether the short path or ICU meets it.
TEST(TextLoweringTest, MalformedTextIsKept) {
  for (const std::string& text : {std::string("AB\xC3"), std::string("A\xC3(B"), std::string("\xE2\x80"),
                                  std::string("\xFF"
                                              "AB"),
                                  std::string("\xD0\x9F\xC0")})
    EXPECT_EQ(to_unicode_lower(text), text);
}

}  // namespace
}  // namespace planner
