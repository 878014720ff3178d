// The Planner view in the window on a display of its own, against a real owner, driven by
// the pointer and keys: a line typed into today's quick entry and Enter add the task it
// describes and close the card; a card dragged to the next column moves its task a day; a
// task found with a day's "Find task" is scheduled on that day. Every point comes from the
// window's own layout of the profile's plan.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/date_text.h"
#include "tests/support/owner_processes.h"
#include "workspace/planner/planner_view.h"
#include "workspace/testing/driven_window.h"
#include "workspace/testing/headless_window.h"
#include "workspace/testing/owner_window.h"
#include "workspace/testing/screen_shots.h"
#include "workspace/theme/shared_palette.h"

namespace planner::workspace {
namespace {

using testing::area_has_colour;
using testing::packed_rgb;
using testing::RgbImage;

constexpr const char* kTodayTask = "Water the plants";
constexpr const char* kUnscheduledTask = "Renew passport";
constexpr float kColumnStep = kPlannerColumnWidth + kPlannerColumnGap;

// What the layout paints on top at `point`: the smallest filled rectangle that holds it
// (a frame's fill is recorded after what it frames).
std::optional<PaintedFilledRect> fill_at(const testing::HeadlessWindow& layout, Vec2 point) {
  std::optional<PaintedFilledRect> top;
  for (const PaintedFilledRect& fill : layout.painted().all<PaintedFilledRect>()) {
    if (!fill.rect.contains(point)) continue;
    if (!top || fill.rect.width() * fill.rect.height() < top->rect.width() * top->rect.height()) top = fill;
  }
  return top;
}

// Whether the window paints that fill just inside its left edge, halfway down (clear of
// the text of a card or a button).
bool shows_fill(const RgbImage& image, const PaintedFilledRect& fill) {
  const Vec2 probe{fill.rect.min.x + 3, fill.rect.center().y};
  return area_has_colour(image, {probe, probe + Vec2{2, 1}}, packed_rgb(fill.fill));
}

// The first widget with the label and the role whose centre lies inside `area`.
std::optional<Rect> widget_in(const testing::HeadlessWindow& layout, const std::string& label, const Rect& area,
                              AccessRole role = AccessRole::Button) {
  for (const AccessEntry& entry : layout.widgets(label))
    if (entry.role == role && area.contains(entry.rect.center())) return entry.rect;
  return std::nullopt;
}

Rect columns_later(const Rect& column, int days) {
  const Vec2 step{kColumnStep * static_cast<float>(days), 0};
  return {column.min + step, column.max + step};
}

// The plan of the tests, in English: a task today and one without a day.
Plan planner_plan(Date today) {
  Plan plan;
  plan.language = Language::English;
  (void)plan.add_task(kTodayTask, std::nullopt, today, false);
  (void)plan.add_task(kUnscheduledTask, std::nullopt, std::nullopt, false);
  return plan;
}

// The window on that plan, opened on the Planner, whose strip starts today.
class PlannerWindow : public testing::OwnerWindowTest {
 protected:
  void SetUp() override {
    OwnerWindowTest::SetUp();
    today_ = *parse_date_text(testing::today_text());
    write_plan(planner_plan(today_));
    window_ = started_window();
    ASSERT_TRUE(window_);
    open_planner();
  }

  // The window's own layout of the Planner on the profile's plan as it is now.
  testing::HeadlessWindow layout() const {
    return testing::HeadlessWindow(profile_.data_folder(), {{"FERROWIN_VIEW", "planner"}});
  }

  // Today's column in the layout: the one card of a column's width framed in the accent.
  static std::optional<Rect> today_column(const testing::HeadlessWindow& layout) {
    const Color accent = read_palette().accent;
    std::optional<Rect> found;
    for (const PaintedRect& r : layout.painted().all<PaintedRect>()) {
      if (r.stroke.color != accent || std::abs(r.rect.width() - kPlannerColumnWidth) > 1) continue;
      if (found) return std::nullopt;
      found = r.rect;
    }
    return found;
  }

  // The sidebar's Planner, until the window shows today's task on its card: the plan has
  // come from the owner.
  void open_planner() {
    Rect planner;
    PaintedFilledRect card;
    {
      const testing::HeadlessWindow planned = layout();
      const std::optional<Rect> column = today_column(planned);
      ASSERT_TRUE(column && planned.rect("Planner"));
      planner = *planned.rect("Planner");
      const std::optional<Rect> title = widget_in(planned, kTodayTask, *column);
      ASSERT_TRUE(title);
      const auto fill = fill_at(planned, title->center());
      ASSERT_TRUE(fill && fill->rect.width() < kPlannerColumnWidth) << "no card under the task's title";
      card = *fill;
      today_column_ = *column;
    }
    // A click the window takes on its connecting screen is lost: the sidebar's Planner is
    // clicked again until the card shows.
    const auto shows_card = [&](const RgbImage& image) { return shows_fill(image, card); };
    bool shown = false;
    for (int attempt = 0; attempt < 10 && !shown; ++attempt) {
      window_->click(planner.center());
      shown = window_->capture_until(shows_card, std::chrono::seconds(2));
    }
    if (!shown) leave_capture("planner-window-never-shown.png");
    ASSERT_TRUE(shown) << "no card of today's task in the Planner";
  }

  // Leaves the window's last capture in screen-test-output, for a person to look at why a
  // wait failed.
  void leave_capture(const std::string& name) const {
    if (window_->last()) (void)testing::write_png_rgb(testing::screen_artifact(name), *window_->last());
  }

  std::optional<Date> owner_start(const std::string& title) const {
    const auto found = owner_tasks_titled(title);
    return found.size() == 1 ? found.front().start : std::nullopt;
  }

  Date today_;
  Rect today_column_;
  std::optional<testing::DrivenWindow> window_;
};

TEST_F(PlannerWindow, AnEntryLineOnTodayAddsItsTaskAtTheOwnerAndTheCardCloses) {
  // "+  Add" on today's column, and what the open card paints where it was; tomorrow's
  // buttons, whose hover shows when the window has taken all input so far.
  Rect add;
  Rect other_add;
  Rect other_find;
  PaintedFilledRect button;
  PaintedFilledRect card;
  {
    testing::HeadlessWindow planned = layout();
    const Rect tomorrow = columns_later(today_column_, 1);
    const std::optional<Rect> found = widget_in(planned, "+  Add", today_column_);
    const std::optional<Rect> found_add = widget_in(planned, "+  Add", tomorrow);
    const std::optional<Rect> found_find = widget_in(planned, "Find task", tomorrow);
    ASSERT_TRUE(found && found_add && found_find);
    add = *found;
    other_add = *found_add;
    other_find = *found_find;
    const auto closed = fill_at(planned, add.center());
    ASSERT_TRUE(closed);
    button = *closed;
    planned.click(add.center());
    ASSERT_FALSE(planned.app().planner.entries.empty()) << "the layout opened no entry";
    const auto open = fill_at(planned, add.center());
    ASSERT_TRUE(open);
    card = *open;
    ASSERT_NE(packed_rgb(card.fill), packed_rgb(button.fill));
  }
  window_->click(add.center());
  ASSERT_TRUE(window_->capture_until([&](const RgbImage& image) { return shows_fill(image, card); }))
      << "no entry card";
  const RgbImage open = window_->last().value_or(RgbImage{});
  // The title takes the keyboard a frame after the card shows.
  ASSERT_TRUE(window_->move_and_wait(other_add.center(), other_add));
  window_->type("Buy milk #Home #home @09:30 t20m");
  ASSERT_TRUE(window_->move_and_wait(other_find.center(), other_find));
  window_->key("Return");
  ASSERT_TRUE(planner::testing::eventually([&] { return owner_tasks_titled("Buy milk").size() == 1; })) << "not added";
  const Task added = owner_tasks_titled("Buy milk").front();
  EXPECT_EQ(added.start, today_);
  EXPECT_EQ(added.time, TimeOfDay::hms(9, 30));
  EXPECT_EQ(added.tags, (std::vector<std::string>{"Home", "home"}));
  EXPECT_TRUE(added.reminder);
  EXPECT_EQ(added.estimate_minutes, 20u);

  // Closed: "+  Add" is back on today's column, below the new task's card.
  Rect back;
  PaintedFilledRect back_button;
  {
    const testing::HeadlessWindow planned = layout();
    ASSERT_TRUE(widget_in(planned, "Buy milk", today_column_)) << "the layout reads no new task";
    const std::optional<Rect> found = widget_in(planned, "+  Add", today_column_);
    ASSERT_TRUE(found);
    back = *found;
    const auto fill = fill_at(planned, back.center());
    ASSERT_TRUE(fill);
    back_button = *fill;
  }
  ASSERT_FALSE(shows_fill(open, back_button)) << "the open card looks like the closed one there";
  const bool closed = window_->capture_until([&](const RgbImage& image) { return shows_fill(image, back_button); });
  if (!closed) leave_capture("planner-entry-never-closed.png");
  EXPECT_TRUE(closed) << "the card stayed open";
  EXPECT_EQ(owner_tasks_titled("Buy milk").size(), 1u);
}

TEST_F(PlannerWindow, ACardDraggedToTheNextColumnAndAFoundTaskMoveToTheirDays) {
  const Date tomorrow = *today_.succ();
  const Date third = *tomorrow.succ();
  Rect title;
  Rect find;
  Rect pick;
  {
    testing::HeadlessWindow planned = layout();
    const std::optional<Rect> found_title = widget_in(planned, kTodayTask, today_column_);
    const std::optional<Rect> found_find = widget_in(planned, "Find task", columns_later(today_column_, 2));
    ASSERT_TRUE(found_title && found_find);
    title = *found_title;
    find = *found_find;
    planned.click(find.center());
    ASSERT_TRUE(planned.app().planner.task_search && planned.app().planner.task_search->day == third)
        << "the third column's Find task searches another day";
    const std::optional<Rect> found_pick = planned.rect(kUnscheduledTask);
    ASSERT_TRUE(found_pick) << "the search lists no " << kUnscheduledTask;
    pick = *found_pick;
  }

  // The card onto tomorrow's column, which frames itself in the accent for the drop.
  const Rect next = columns_later(today_column_, 1);
  const Rect edge{{next.min.x, next.center().y - 4}, {next.min.x + 4, next.center().y + 4}};
  const std::uint32_t accent = packed_rgb(read_palette().accent);
  ASSERT_TRUE(window_->drag(title.center(), next.center(), [&](const RgbImage& image) {
    return area_has_colour(image, edge, accent);
  })) << "tomorrow's column took no drop";
  EXPECT_TRUE(planner::testing::eventually([&] { return owner_start(kTodayTask) == tomorrow; }))
      << "not moved to " << tomorrow.to_string();

  // "Find task" on the third column, then the unscheduled task picked from the search.
  const std::optional<RgbImage> plain = window_->capture();
  ASSERT_TRUE(plain);
  window_->click(find.center());
  ASSERT_TRUE(window_->wait_for_modal(true, *plain)) << "no task search";
  window_->click(pick.center());
  EXPECT_TRUE(planner::testing::eventually([&] { return owner_start(kUnscheduledTask) == third; }))
      << "not scheduled on " << third.to_string();
  EXPECT_TRUE(window_->wait_for_modal(false, *plain)) << "the search stayed open";
  EXPECT_EQ(owner_start(kTodayTask), tomorrow);
}

// The strip starts today: the horizontal wheel, and Shift with the vertical wheel, move
// today's column away to the left and back, its accent border leaving its place and coming
// back to it.
TEST_F(PlannerWindow, TheWheelsMoveTheStripSideways) {
  const Rect edge{{today_column_.min.x, today_column_.center().y - 4},
                  {today_column_.min.x + 4, today_column_.center().y + 4}};
  const std::uint32_t accent = packed_rgb(read_palette().accent);
  const auto in_place = [&](const RgbImage& image) { return area_has_colour(image, edge, accent); };
  const auto moved = [&](const RgbImage& image) { return !in_place(image); };
  const Vec2 over_strip{today_column_.min.x + 60, today_column_.max.y - 40};
  ASSERT_TRUE(window_->capture_until(in_place));

  window_->wheel(over_strip, testing::DrivenWindow::Wheel::Right, 3);
  const bool right = window_->capture_until(moved);
  leave_capture(right ? "planner-wheel-moved.png" : "planner-wheel-never-moved.png");
  ASSERT_TRUE(right) << "the horizontal wheel left the strip where it was";
  window_->wheel(over_strip, testing::DrivenWindow::Wheel::Left, 3);
  ASSERT_TRUE(window_->capture_until(in_place)) << "and back";

  // Shift held across frames of its own, let go once the strip shows the turn.
  window_->key_down("shift");
  window_->wheel(over_strip, testing::DrivenWindow::Wheel::Down, 3);
  const bool shifted = window_->capture_until(moved);
  if (!shifted) leave_capture("planner-shift-wheel-never-moved.png");
  window_->key_up("shift");
  ASSERT_TRUE(shifted) << "Shift with the wheel left the strip where it was";
  window_->key_down("shift");
  window_->wheel(over_strip, testing::DrivenWindow::Wheel::Up, 3);
  EXPECT_TRUE(window_->capture_until(in_place)) << "and back";
  window_->key_up("shift");
}

}  // namespace
}  // namespace planner::workspace
