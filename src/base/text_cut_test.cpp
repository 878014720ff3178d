/*
 * Checks text_cut in three ways: exact results for a table of texts and limits, general rules at
 * every limit of one mixed text, and bounds on the cut of a text of 20 MiB. Lengths are measured
 * with next_code_point, the same decoder text_cut counts with.
 */
#include "base/text_cut.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "base/text.h"

namespace planner {
namespace {

using namespace std::string_literals;

std::size_t code_points_in(std::string_view text) {
  std::size_t count = 0;
  // next_code_point moves `i` itself, so the loop header advances the count instead; an ill-formed
  // sequence adds one.
  for (std::size_t i = 0; i < text.size(); ++count) (void)next_code_point(text, i);
  return count;
}

struct CutCase {
  const char* name;
  std::string text;
  std::size_t limit;
  std::string expected;
};

// The family cases hold 2 letters and 5 code points of one emoji: limit 4 falls inside it and
// gives "ab", limit 7 takes it whole.
TEST(TextCutTest, CutsAtTheCharactersAUserSees) {
  const CutCase cases[] = {
      {"ascii", "abcdef", 3, "abc"},
      {"short enough", "abc", 3, "abc"},
      {"nothing", "abc", 0, ""},
      {"empty", "", 5, ""},
      {"nul counts as a character", "a\0b\0c"s, 3, "a\0b"s},
      {"two-byte letters", "\u00e9\u00e9\u00e9", 2, "\u00e9\u00e9"},
      {"emoji above U+FFFF", "\U0001F600\U0001F600", 1, "\U0001F600"},
      {"combining mark kept with its letter", "ae\u0301x", 2, "a"},
      {"a letter and its mark longer than the limit", "e\u0301x", 1, "e"},
      {"zero-width-joiner family", "ab\U0001F468\u200D\U0001F469\u200D\U0001F467c", 4, "ab"},
      {"whole family", "ab\U0001F468\u200D\U0001F469\u200D\U0001F467c", 7,
       "ab\U0001F468\u200D\U0001F469\u200D\U0001F467"},
      {"flags in pairs", "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA", 3, "\U0001F1EB\U0001F1F7"},
      {"skin tone modifier", "a\U0001F44D\U0001F3FD", 2, "a"},
      {"bytes that are not UTF-8",
       "\xff\xfe"
       "abc",
       2, "\xff\xfe"},
      {"a cut-off sequence",
       "a\xe2\x82"
       "b",
       2, "a\xe2\x82"},
  };
  for (const CutCase& c : cases) {
    const std::string_view cut = text_cut(c.text, c.limit);
    EXPECT_EQ(std::string(cut), c.expected) << c.name;
    // Equal pointers show that the result is a view into the given text, not a copy.
    EXPECT_EQ(cut.data(), c.text.data()) << c.name << ": a start of the text itself";
  }
}

TEST(TextCutTest, NeverEndsInsideAUtf8SequenceAtAnyLimit) {
  const std::string text = "W\u00f6rter \u0436\u0436 \U0001F600\u200D\U0001F525 a\u0301\u0302 "s + "\0"s +
                           " \u4e2d\u6587 \U0001F1E9\U0001F1EA \U0001D538";
  // Going one past the count covers the limits at which the whole text fits.
  for (std::size_t limit = 0; limit <= code_points_in(text) + 1; ++limit) {
    const std::string_view cut = text_cut(text, limit);
    EXPECT_TRUE(is_valid_utf8(cut)) << limit;
    EXPECT_LE(code_points_in(cut), limit);
    EXPECT_EQ(text.compare(0, cut.size(), cut), 0) << limit;
  }
  EXPECT_EQ(text_cut(text, 1000), text);
}

// The cut of a text of many megabytes looks at what it keeps, not at the rest.
TEST(TextCutTest, LongTextGivesABoundedStart) {
  std::string text;
  while (text.size() < 20 * 1024 * 1024) text += "\u0436\U0001F600 x\u0301 ";
  const std::string_view cut = text_cut(text, 1024);
  EXPECT_LE(code_points_in(cut), 1024u);
  // The repeated unit has 6 code points, so 1024 is 170 units and 4 more, ending between "x" and
  // its mark; dropping that "x" leaves 1023.
  EXPECT_GE(code_points_in(cut), 1020u);
  EXPECT_TRUE(is_valid_utf8(cut));
}

}  // namespace
}  // namespace planner
