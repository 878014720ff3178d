/*
 * Compares the ranges font_coverage reads from the built-in faces with what stb_truetype finds for
 * each code point, then probes single characters in DejaVu Sans, and last feeds it data that is
 * cut short or is no font.
 */
#include "workspace/native/font_coverage.h"

#include <gtest/gtest.h>
#include <stb/stb_truetype.h>

#include "workspace/native/font_definitions.h"

namespace planner::workspace {
namespace {

// The character maps as the toolkit's own TrueType reader sees them, code point by code
// point over the planes the faces use.
TEST(FontCoverage, EveryBuiltInFaceMapsExactlyTheCharactersItHasGlyphsFor) {
  for (const FontFace& face : default_font_definitions().faces) {
    SCOPED_TRACE(face.name);
    const std::vector<CodeRange> ranges = font_coverage(face.ttf);
    ASSERT_FALSE(ranges.empty());
    // The strict comparison against last + 1 rejects ranges that touch as well as ones that
    // overlap: 0x20..0x7E followed by a range from 0x7F fails, since 0x7F is not greater than
    // 0x7F.
    for (std::size_t at = 1; at < ranges.size(); ++at) EXPECT_GT(ranges[at].first, ranges[at - 1].last + 1);
    stbtt_fontinfo info;
    ASSERT_NE(stbtt_InitFont(&info, face.ttf.data(), 0), 0);
    int mismatches = 0;
    // Covers planes 0 and 1, U+0000 to U+1FFFF. One wrong range can cover thousands of code
    // points, so a face stops after ten failures.
    for (char32_t c = 0; c < 0x20000 && mismatches < 10; ++c) {
      const bool has = stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0;
      if (covers(ranges, c) != has) {
        ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << (has ? " left out" : " claimed");
        ++mismatches;
      }
    }
  }
}

TEST(FontCoverage, DejaVuSansHasTheScriptsOfThePlansAndGlyphsAboveTheFirstPlane) {
  const std::vector<CodeRange> sans = font_coverage(dejavu_sans_ttf());
  for (const char32_t c :
       {U'Ж', U'₽', U'€', U'✓', U'α', U'≤', U'™', U'Ł', U'ź', U'ש', U'م', U'\U0001D538', U'\U0001F600'})
    EXPECT_TRUE(covers(sans, c)) << "U+" << std::hex << static_cast<unsigned>(c);
  // The character map format for the first plane closes with a segment for 0xFFFF that leads to
  // the missing glyph, so U+FFFF must not count as covered; U+10FFFF is the last code point there
  // is.
  for (const char32_t c : {U'\U0001F389', U'\uFFFF', U'\U0010FFFF'})
    EXPECT_FALSE(covers(sans, c)) << "U+" << std::hex << static_cast<unsigned>(c);
}

TEST(FontCoverage, AFileCutShortOrNotAFontHasNoCoverage) {
  const std::span<const unsigned char> sans = dejavu_sans_ttf();
  // 12 bytes hold just the file header, and 200 have room for at most eleven whole 16-byte table
  // records after it, so no character map can be reached.
  for (const std::size_t length : {std::size_t{0}, std::size_t{3}, std::size_t{12}, std::size_t{200}})
    EXPECT_TRUE(font_coverage(sans.first(length)).empty()) << length;
  // Cut inside the character map: whatever it yields is a code point the whole file has too.
  const std::vector<CodeRange> whole = font_coverage(sans);
  for (const std::size_t length : {sans.size() / 8, sans.size() / 4, sans.size() / 2}) {
    // Just the two ends of each range are looked up in the whole file's coverage, not the code
    // points between them.
    for (const CodeRange range : font_coverage(sans.first(length))) {
      EXPECT_TRUE(covers(whole, range.first) && covers(whole, range.last)) << length;
    }
  }
  const unsigned char text[] = "not a font at all, only some text that is long enough to read a table from";
  EXPECT_TRUE(font_coverage(text).empty());
}

}  // namespace
}  // namespace planner::workspace
