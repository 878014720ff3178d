#include "workspace/widgets/text/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace planner::workspace {
namespace {

// Ten points per code point, rows 16 high.
float ten_per_code_point(std::string_view text) {
  float width = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and add nothing: "Купит" is ten bytes
  // but 50 wide, and "…" is three bytes but 10 wide.
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) width += 10;
  return width;
}

// Multiples of ten are exact in float at these sizes, so a text exactly as wide as the limit
// compares as fitting.
const TextMetrics kMetrics{ten_per_code_point, 16, nullptr};

TEST(TextLayoutTest, CutsToOneRowEndingInEllipsis) {
  struct Case {
    const char* text;
    float max_width;
    TextBreak cut;
    const char* expected;
  };
  // The ellipsis needs room too: at 49, "Inbo…" would be 50 wide, so "Inb…" at 40 is the longest
  // that fits. Blanks before the ellipsis are dropped, which is why "Buy milk…" has no gap. When
  // no prefix fits, or Words finds no blank to cut at, "…" stands alone, even in a row of 5 that
  // is narrower than it.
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
    // The run's width is that of the text after cutting, with its ellipsis, and not the width
    // offered.
    EXPECT_FLOAT_EQ(run.size.x, ten_per_code_point(run.text));
    EXPECT_FLOAT_EQ(run.size.y, 16);
  }
}

// An empty text still carries the requested font, although it takes up no row and no space.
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
  // A word joins a row only if the row with it still fits: "Buy milk" is 80, so at 100 it stays
  // together and "today" would make 140. An empty line between two breaks keeps its place as an
  // empty row.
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
      EXPECT_LE(run.size.x, c.max_width) << c.text;
    }
    EXPECT_EQ(rows, c.rows) << c.text << " in " << c.max_width;
  }
}

// Counts the code points it measures, so that a test sees how much of a text was looked at.
struct CountingMetrics {
  std::size_t measured = 0;
  TextMetrics metrics() {
    // The lambda holds a pointer to this object, so the object must outlive the metrics and stay
    // where it is. It adds up bytes, so an ellipsis counts as three.
    return TextMetrics{[this](std::string_view text) {
                         measured += text.size();
                         return ten_per_code_point(text);
                       },
                       16, nullptr};
  }
};

TEST(TextLayoutTest, ALongTextIsMeasuredAndShownOnlyAsFarAsARowReaches) {
  const std::string words = [] {
    std::string text;
    while (text.size() < 4'000'000) text += "word ";
    return text;
  }();
  struct Case {
    std::string text;
    TextBreak cut;
    float max_width;
    std::string expected;
  };
  const Case cases[] = {
      {std::string(4'000'000, 'x'), TextBreak::Anywhere, 100, "xxxxxxxxx…"},
      {std::string(4'000'000, 'x'), TextBreak::Words, 100, "…"},
      {words, TextBreak::Words, 100, "word word…"},
      // Wider than kRowCodePointLimit code points: the start that far, and "…".
      {std::string(4'000'000, 'x'), TextBreak::Anywhere, 1e9f, std::string(kRowCodePointLimit, 'x') + "…"},
      {"short", TextBreak::Anywhere, 1e9f, "short"},
  };
  for (const Case& c : cases) {
    CountingMetrics counting;
    const TextRun run = layout_one_row(c.text, FontChoice{}, c.max_width, c.cut, counting.metrics());
    EXPECT_EQ(run.text, c.expected) << c.max_width;
    // Bisection over at most 1024 cut points takes up to 11 tries of at most 1027 bytes, and the
    // final width adds one more: some 12,000 bytes against a bound of 65,536.
    EXPECT_LT(counting.measured, 64 * kRowCodePointLimit) << c.text.substr(0, 20);
  }
}

TEST(TextLayoutTest, WrappingStopsAtTheRowLimitAndEndsWithAnEllipsis) {
  struct Case {
    const char* text;
    std::size_t max_rows;
    std::vector<std::string> rows;
  };
  // The last row gets "…" whenever text is left over, even if the row itself fits, as "second…"
  // does. With "today and" at 90, the ellipsis just fills the 100.
  const Case cases[] = {
      {"Buy milk today", 2, {"Buy milk", "today"}},
      {"Buy milk today and bread", 2, {"Buy milk", "today and…"}},
      {"first\nsecond\nthird", 2, {"first", "second…"}},
      {"Buy milk today", 1, {"Buy milk…"}},
      {"Buy milk today", 0, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> rows;
    for (const TextRun& run : layout_wrapped(c.text, FontChoice{}, 100, kMetrics, c.max_rows)) rows.push_back(run.text);
    EXPECT_EQ(rows, c.rows) << c.text << " in " << c.max_rows;
  }
  // Rows of a text of megabytes cost the rows asked for.
  std::string words;
  while (words.size() < 4'000'000) words += "word ";
  CountingMetrics counting;
  EXPECT_EQ(layout_wrapped(words, FontChoice{}, 100, counting.metrics(), 3).size(), 3u);
  EXPECT_LT(counting.measured, 1000u);
  const std::string one_word(4'000'000, 'x');
  const std::string text = "a " + one_word + " b";
  std::vector<std::string> rows;
  // The counter runs on from the check above. The huge word is rejected by its byte size before it
  // is measured, and only its first 1024 code points are tried when it is cut.
  for (const TextRun& run : layout_wrapped(text, FontChoice{}, 100, counting.metrics())) rows.push_back(run.text);
  EXPECT_EQ(rows, (std::vector<std::string>{"a", "xxxxxxxxx…", "b"}));
  EXPECT_LT(counting.measured, 64 * kRowCodePointLimit);
}

TEST(TextLayoutTest, TheStartOfATextStopsAtItsCodePointsOrLines) {
  struct Case {
    const char* text;
    std::size_t code_points;
    std::size_t lines;
    const char* expected;
  };
  // The line limit cuts before the break that would start an extra line, so "a\nb" passes two
  // lines whole. Four code points of "Buy milk" end in a blank, which is dropped before the
  // ellipsis.
  const Case cases[] = {
      {"Buy milk", 20, 3, "Buy milk"}, {"Купить молоко", 6, 3, "Купить…"},
      {"Buy milk", 4, 3, "Buy…"},      {"a\nb\nc\nd", 20, 2, "a\nb…"},
      {"a\nb", 20, 2, "a\nb"},         {"", 5, 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(text_start(c.text, c.code_points, c.lines), c.expected) << c.text;
}

}  // namespace
}  // namespace planner::workspace
