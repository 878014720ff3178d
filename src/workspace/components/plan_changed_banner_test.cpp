/*
 * Checks how the banner's saved line is cut to its rows. A fake font gives each byte the same
 * width, so the expected row counts follow from text lengths alone. One test hands lines straight
 * to fitted_saved_line; the other takes the line from task_banner and checks which bytes it marks
 * as kept.
 */
#include "workspace/components/plan_changed_banner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace planner::workspace {
namespace {

// Every byte 10 points wide: a row of 100 points holds ten.
const TextMetrics kMetrics{[](std::string_view text) { return 10.0f * static_cast<float>(text.size()); }, 14};

std::size_t rows_of(std::string_view text) { return wrap_text(text, 100, kMetrics).rows.size(); }

TEST(SavedLineTest, ALongTitleIsCutAndTheDueDateStays) {
  struct Case {
    const char* name;
    std::string title;
    bool whole;
  };
  const std::vector<Case> cases = {
      {"short", "Report", true},
      {"long words", "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj", false},
      {"one endless word", std::string(500, 'x'), false},
      {"many lines", "a\nb\nc\nd\ne", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The dot is two bytes in UTF-8, so the tail is 14 bytes or 140 points, more than one row by
    // itself. With "Saved: Report" the line has 27 bytes and still fits the three rows of ten.
    const std::string tail = " · 05.03.2025";
    const std::string line = "Saved: " + c.title + tail;
    const std::string shown = fitted_saved_line(line, tail.size(), 100, kMetrics, 3);
    EXPECT_LE(rows_of(shown), 3u);
    EXPECT_TRUE(shown.ends_with(tail)) << shown;
    if (c.whole) {
      EXPECT_EQ(shown, line);
    } else {
      EXPECT_TRUE(shown.ends_with("\u2026" + tail)) << shown;
      EXPECT_TRUE(shown.starts_with("Saved: ")) << shown;
    }
  }
}

TEST(SavedLineTest, TheBannerKeepsTheDueDateWhole) {
  Plan plan;
  Task task;
  task.id = 4;
  task.title = std::string(3000, 'T');
  task.due = Date::ymd(2025, 3, 5);
  plan.tasks.push_back(task);
  const PlanChangedBanner banner =
      task_banner(Marker{{1}, 1}, Marker{{1}, 2}, 4, [&] { return std::make_shared<const Task>(plan.tasks.front()); });
  ASSERT_TRUE(banner.saved_line);
  // saved_line_kept counts bytes back from the end, so the kept part starts at size minus that
  // count.
  const std::string kept = banner.saved_line->substr(banner.saved_line->size() - banner.saved_line_kept);
  EXPECT_EQ(kept, " · 05.03.2025");
}

}  // namespace
}  // namespace planner::workspace
