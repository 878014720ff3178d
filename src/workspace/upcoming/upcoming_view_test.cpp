/*
 * Drives the upcoming view through whole frames and checks painted text, positions and the
 * resulting model. Tasks are placed by their day offset from today, show() paints a frame, and
 * clicks, drags and wheel turns are aimed at places looked up from what was painted. A lookup
 * therefore needs a frame before it, and the tests show another one before checking how input
 * changed the picture. English labels serve as the lookup keys, so the fixture holds the language
 * fixed.
 */
#include "workspace/upcoming/upcoming_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "workspace/central/testing/central_frames.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/scroll/scroll_bar_look.h"

namespace planner::workspace {
namespace {

using testing::add_task;
using testing::CentralFrames;

// Monday 14 December 2026 is today in the central view's frames.
class UpcomingViewTest : public ::testing::Test {
 protected:
  UpcomingViewTest() {
    publish_palette(build_palette(Appearance::Nord, Accent::Theme));
    app().view = ViewKind::Upcoming;
  }
  WorkspaceApp& app() { return view_.app; }
  // The result of plus_days is dereferenced unchecked, so an offset must lead to a valid date; the
  // tests stay between -3 and 10.
  Date day(std::int64_t offset) const { return *view_.app.today.plus_days(offset); }
  // Built anew from the model on each call, so it takes in tasks added since the last one.
  UpcomingDays days() { return upcoming_agenda({app().model, app().today, app().search_text}).days; }

  // Declared before view_, so English is already in force while the view is constructed and stays
  // so until after it is destroyed.
  const LanguageScope english_{Language::English};
  CentralFrames view_;
};

// Offsets 0 and 2 fall inside the strip; offset 10 is Thursday 24 December, which may appear only
// as a group in the list.
TEST_F(UpcomingViewTest, StripNamesSixDaysAndMarksThoseWithTasks) {
  add_task(app().model, "Today's task", day(0));
  add_task(app().model, "Wednesday's task", day(2));
  add_task(app().model, "Much later", day(10));
  const std::vector<UpcomingStripButton> buttons = upcoming_strip_buttons(days(), app().today);
  std::vector<std::string> labels;
  for (const UpcomingStripButton& button : buttons) labels.push_back(button.label);
  // Today has a task too, yet only Wednesday carries the bullet.
  EXPECT_EQ(labels, (std::vector<std::string>{"Today", "Tue 15", "Wed 16 \u2022", "Thu 17", "Fri 18", "Sat 19"}));
  EXPECT_EQ(buttons[1].hover, "15 December");

  view_.show();
  for (const std::string& label : labels) EXPECT_TRUE(view_.text(label)) << label;
  // The later day has its own group after the six, and no button.
  EXPECT_FALSE(view_.text("Thu 24"));
  const std::optional<PaintedText> later = view_.text_containing("24 December");
  ASSERT_TRUE(later);
  // Screen y grows downward, so a greater y means further down: Saturday's heading, then the later
  // day's heading, then its task.
  EXPECT_GT(later->top_left.y, view_.centre_of("Sat · 19 December").y);
  EXPECT_GT(view_.centre_of("Much later").y, later->top_left.y);
}

// The late task has no heading of its own date to look for, so its place is proved by its y lying
// between the headings of today and tomorrow.
TEST_F(UpcomingViewTest, OverdueTasksAreListedUnderToday) {
  add_task(app().model, "Three days late", day(-3));
  add_task(app().model, "Tomorrow's task", day(1));
  view_.show();
  const float today = view_.centre_of("Today, 14 December").y;
  const float tomorrow = view_.centre_of("Tomorrow, 15 December").y;
  const float late = view_.centre_of("Three days late").y;
  EXPECT_GT(late, today);
  EXPECT_LT(late, tomorrow);
}

TEST_F(UpcomingViewTest, ADayButtonScrollsItsGroupToTheTopOfTheList) {
  // Six tasks on each of six days give the list enough length below Thursday for that heading to
  // reach the top.
  for (int offset = 0; offset < 6; ++offset)
    for (int i = 0; i < 6; ++i)
      add_task(app().model, "Task " + std::to_string(offset) + "." + std::to_string(i), day(offset));
  view_.show();
  // Before any scrolling today's heading is the first in the list, so its top marks where a chosen
  // day's heading must land.
  const float list_top = view_.text("Today, 14 December")->top_left.y;
  view_.click(view_.centre_of("Thu 17 \u2022"));
  view_.show();
  const std::optional<PaintedText> heading = view_.text("Thu · 17 December");
  ASSERT_TRUE(heading);
  EXPECT_NEAR(heading->top_left.y, list_top, 2);
}

// A panel narrower than the six buttons keeps them on one row that scrolls sideways inside
// it: the last day's button lies past the panel's edge until the row is scrolled, then ends
// at that edge; the list starts only the scroll bar's width lower than in a wide panel.
TEST_F(UpcomingViewTest, TheStripStaysOneRowScrollingSidewaysInANarrowPanel) {
  // The last day gets 20 tasks instead of 2: no group follows it, so its own length has to let its
  // heading scroll up to the top.
  for (int offset = 0; offset < 6; ++offset)
    for (int i = 0; i < (offset == 5 ? 20 : 2); ++i)
      add_task(app().model, "Task " + std::to_string(offset) + "." + std::to_string(i), day(offset));
  view_.show();
  const float wide_list_top = view_.text("Today, 14 December")->top_left.y;

  constexpr float kPanel = 345;  // the header keeps its buttons on its own row
  view_.set_panel_width(kPanel);
  view_.show();
  const std::vector<std::string> labels = {"Today",         "Tue 15 \u2022", "Wed 16 \u2022",
                                           "Thu 17 \u2022", "Fri 18 \u2022", "Sat 19 \u2022"};
  // A missing label fails the expectation but yields an empty rectangle, so the test goes on
  // without dereferencing null.
  const auto button = [&](const std::string& label) {
    const AccessEntry* entry = view_.accessibility().find_label(label);
    EXPECT_NE(entry, nullptr) << label;
    return entry ? entry->rect : Rect{};
  };
  // The first button starts at the panel's left edge, so adding the panel's width gives its right
  // edge. This has to be read before the strip is scrolled, which moves that button.
  const float panel_right = button(labels.front()).min.x + kPanel;
  for (const std::string& label : labels) EXPECT_EQ(button(label).min.y, button(labels.front()).min.y) << label;
  EXPECT_GT(button(labels.back()).min.x, panel_right) << "the last button lies past the edge until scrolled to";
  const float list_top = view_.text("Today, 14 December")->top_left.y;
  EXPECT_NEAR(list_top - wide_list_top, solid_scroll_bar_look().width, 0.5f);

  // The sideways turn is large enough to run into the end of the row, where the last button's
  // right edge meets the panel's.
  view_.wheel(button(labels.front()).center(), {-30, 0});
  view_.show();
  EXPECT_NEAR(button(labels.back()).max.x, panel_right, 0.5f);
  EXPECT_EQ(button(labels.back()).min.y, button(labels.front()).min.y);
  view_.click(button(labels.back()).center());
  view_.show();
  const std::optional<PaintedText> heading = view_.text("Sat · 19 December");
  ASSERT_TRUE(heading);
  // Compared with the top measured in the narrow panel, since the scroll bar has moved the list
  // down.
  EXPECT_NEAR(heading->top_left.y, list_top, 2);
}

// The drop shifts the whole span, not just the start: from days 3 to 4 onto day 1 is two days
// back, so the due date becomes day 2. It must also leave an undo step and not open the editor as
// a click would.
TEST_F(UpcomingViewTest, ATaskDroppedOnTomorrowsButtonMovesThere) {
  Task& task = add_task(app().model, "Move me along", day(3));
  task.due = day(4);
  // The id is copied so that the task can be looked up again in the model after the drop.
  const RecordId id = task.id;
  view_.show();
  view_.drag(view_.centre_of("Move me along"), view_.centre_of("Tue 15"));
  const Task* moved = app().model.find_task(id);
  EXPECT_EQ(moved->start, day(1));
  EXPECT_EQ(moved->due, day(2));
  ASSERT_TRUE(app().undo);
  EXPECT_FALSE(app().editor);
}

TEST_F(UpcomingViewTest, ATaskDroppedOnADayGroupMovesThere) {
  const RecordId id = add_task(app().model, "Shift me", day(1)).id;
  view_.show();
  const Vec2 group = view_.centre_of("Thu · 17 December");
  view_.drag(view_.centre_of("Shift me"), {group.x, group.y});
  EXPECT_EQ(app().model.find_task(id)->start, day(3));
}

// The menu opened by the secondary click needs a frame before its item can be found and clicked.
// The editor then holds a draft for day 2, while the model stays empty because nothing has been
// saved.
TEST_F(UpcomingViewTest, AddForThisDateOpensTheEditorOnTheDayAndClosesTheMenu) {
  view_.show();
  view_.secondary_click(view_.centre_of("Wed · 16 December"));
  view_.show();
  view_.click(view_.centre_of("+ Add for this date"));
  ASSERT_TRUE(app().editor);
  EXPECT_FALSE(app().editing_task);
  EXPECT_EQ(app().editor->task.start, day(2));
  EXPECT_TRUE(app().model.tasks.empty());
  view_.show();
  EXPECT_FALSE(view_.text("+ Add for this date"));

  // A click on the heading does the same.
  app().editor.reset();
  view_.click(view_.centre_of("Fri · 18 December"));
  ASSERT_TRUE(app().editor);
  EXPECT_EQ(app().editor->task.start, day(4));
}

}  // namespace
}  // namespace planner::workspace
