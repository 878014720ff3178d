#include "workspace/widgets/text_layout.h"

#include <gtest/gtest.h>

namespace planner::workspace {
namespace {

// Ten points per code point, rows 16 high.
float ten_per_code_point(std::string_view text) {
  float width = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) width += 10;
  return width;
}

const TextMetrics kMetrics{ten_per_code_point, 16, nullptr};

TEST(TextLayoutTest, CutsToOneRowEndingInEllipsis) {
  struct Case {
    const char* text;
    float max_width;
    TextBreak cut;
    const char* expected;
  };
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
    EXPECT_FLOAT_EQ(run.size.x, ten_per_code_point(run.text));
    EXPECT_FLOAT_EQ(run.size.y, 16);
  }
}

TEST(TextLayoutTest, EmptyTextHasNoRow) {
  const TextRun run = layout_one_row("", FontChoice{FontFamily::Monospace, 13}, 100, TextBreak::Anywhere, kMetrics);
  EXPECT_EQ(run.rows, 0);
  EXPECT_EQ(run.size, (Vec2{0, 0}));
  EXPECT_EQ(run.font, (FontChoice{FontFamily::Monospace, 13}));
}

}  // namespace
}  // namespace planner::workspace
