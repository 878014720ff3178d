/*
 * Checks the layout functions against tables of texts, widths and expected rows. A made-up metric
 * of 10 per code point replaces a real font, so each expected cut can be worked out by hand and
 * does not depend on font files.
 */
#include "workspace/widgets/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace planner::workspace {
namespace {

// Ten points per code point, rows 16 high.
float ten_per_code_point(std::string_view text) {
  // Counting code points rather than bytes makes a Cyrillic letter as wide as a Latin one, so the
  // Russian cases show that cuts respect characters.
  float width = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) width += 10;
  return width;
}

// The null handle is enough because the layout only copies it into the run.
const TextMetrics kMetrics{ten_per_code_point, 16, nullptr};

TEST(TextLayoutTest, CutsToOneRowEndingInEllipsis) {
  struct Case {
    const char* text;
    float max_width;
    TextBreak cut;
    const char* expected;
  };
  // The limit is inclusive: "Inbox" is exactly 50 wide and stays whole at 50, but not at 49. In
  // 80, "Buy milk…" needs 90, so Words falls back to "Buy…" while Anywhere reaches "Buy mil…" at
  // exactly 80. "Longword" has no space to cut at, which leaves the ellipsis alone, and at width 5
  // the ellipsis is returned although it is 10 wide.
  const Case cases[] = {
      {"Inbox", 50, TextBreak::Anywhere, "Inbox"},
      {"Inbox", 49, TextBreak::Anywhere, "Inb…"},
      {"Buy milk today", 100, TextBreak::Anywhere, "Buy milk…"},
      {"Buy milk today", 100, TextBreak::Words, "Buy milk…"},
      {"Buy milk today", 80, TextBreak::Words, "Buy…"},
      {"Buy milk today", 80, TextBreak::Anywhere, "Buy mil…"},
      {"Купить молоко", 60, TextBreak::Anywhere, "Купит…"},
      {"Longword", 30, TextBreak::Words, "…"},
      {"Inbox", 5, TextBreak::Anywhere, "…"},
      {"first\nsecond", 200, TextBreak::Anywhere, "first…"},
      {"first line\nsecond", 60, TextBreak::Words, "first…"},
  };
  for (const Case& c : cases) {
    const TextRun run = layout_one_row(c.text, FontChoice{}, c.max_width, c.cut, kMetrics);
    EXPECT_EQ(run.text, c.expected) << c.text << " in " << c.max_width;
    EXPECT_EQ(run.rows, 1);
    // The size must describe the shortened text, not the original.
    EXPECT_FLOAT_EQ(run.size.x, ten_per_code_point(run.text));
    EXPECT_FLOAT_EQ(run.size.y, 16);
  }
}

// The font is set before the early return, so even a run without a row carries it.
TEST(TextLayoutTest, EmptyTextHasNoRow) {
  const TextRun run = layout_one_row("", FontChoice{FontFamily::Monospace, 13}, 100, TextBreak::Anywhere, kMetrics);
  EXPECT_EQ(run.rows, 0);
  EXPECT_EQ(run.size, (Vec2{0, 0}));
  EXPECT_EQ(run.font, (FontChoice{FontFamily::Monospace, 13}));
}

TEST(TextLayoutTest, WrapsAtSpacesAndLineBreaksAndCutsAWordWiderThanARow) {
  struct Case {
    const char* text;
    float max_width;
    std::vector<std::string> rows;
  };
  // In 50, "a Longword" would need 100, so "a" is closed first; "Longword" then stands alone at 80
  // and is cut to "Long…", exactly 50.
  const Case cases[] = {
      {"Buy milk today", 140, {"Buy milk today"}},      {"Buy milk today", 100, {"Buy milk", "today"}},
      {"Buy milk today", 50, {"Buy", "milk", "today"}}, {"Купить молоко", 60, {"Купить", "молоко"}},
      {"first\nsecond", 200, {"first", "second"}},      {"first\n\nthird", 200, {"first", "", "third"}},
      {"a Longword b", 50, {"a", "Long…", "b"}},        {"", 100, {}},
  };
  for (const Case& c : cases) {
    const std::vector<TextRun> runs = layout_wrapped(c.text, FontChoice{}, c.max_width, kMetrics);
    std::vector<std::string> rows;
    for (const TextRun& run : runs) {
      rows.push_back(run.text);
      // Holds here because every width leaves room for at least the ellipsis.
      EXPECT_LE(run.size.x, c.max_width) << c.text;
    }
    EXPECT_EQ(rows, c.rows) << c.text << " in " << c.max_width;
  }
}

}  // namespace
}  // namespace planner::workspace
