// The habits grid and the board in the window on a display of its own, against a real
// owner: clicks on today's cell of a habit store done, partial and unmarked there, and a
// card dragged into Done completes its task there; a repeating task dropped on Done gets
// its next occurrence once, a card's "Move to" menu puts it In progress, and a card dragged
// out of Done is reopened.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <tuple>

#include "base/date_text.h"
#include "tests/support/owner_processes.h"
#include "workspace/habits/habit_grid.h"
#include "workspace/testing/driven_window.h"
#include "workspace/testing/headless_window.h"
#include "workspace/testing/owner_profile.h"
#include "workspace/testing/owner_window.h"
#include "workspace/testing/screen_shots.h"
#include "workspace/theme/palette.h"

namespace planner::workspace {
namespace {

using testing::area_differs;
using testing::area_has_colour;
using testing::packed_rgb;

using testing::HeadlessWindow;
using testing::RgbImage;

// A point low in the column under its header's name, clear of its cards.
Vec2 column_point(const HeadlessWindow& twin, const char* name) {
  const std::optional<Vec2> header = twin.text_centre(name);
  EXPECT_TRUE(header) << name;
  return header ? *header + Vec2{0, 300} : Vec2{};
}
// Whether the column under the header's name shows the accent insertion line of a drop.
std::function<bool(const RgbImage&)> insertion_line(const HeadlessWindow& twin, const char* name, Color accent) {
  const Vec2 header = *twin.text_centre(name);
  const Rect strip{{header.x - 2, header.y + 8}, {header.x + 2, header.y + 280}};
  return [strip, accent](const RgbImage& image) { return area_has_colour(image, strip, packed_rgb(accent)); };
}
// Whether the window shows the board: the point low in the Done column in the columns'
// fill.
std::function<bool(const RgbImage&)> shows_board(Vec2 done_point, Color fill) {
  return [done_point, fill](const RgbImage& image) {
    return image.pixel(static_cast<std::size_t>(done_point.x), static_cast<std::size_t>(done_point.y)) ==
           packed_rgb(fill);
  };
}

// The habit mark drawn in a day's cell, told by the success colour left and right of its
// middle: a disc for done, its left half for partial, an empty ring for unmarked.
std::function<bool(const RgbImage&)> shows_mark(const Rect& cell, HabitMark mark, Color success) {
  const Vec2 c = cell.center();
  const Rect left{{c.x - 5, c.y - 1}, {c.x - 3, c.y + 1}};
  const Rect right{{c.x + 3, c.y - 1}, {c.x + 5, c.y + 1}};
  return [=](const RgbImage& image) {
    const bool on_left = area_has_colour(image, left, packed_rgb(success));
    const bool on_right = area_has_colour(image, right, packed_rgb(success));
    switch (mark) {
      case HabitMark::Done:
        return on_left && on_right;
      case HabitMark::Partial:
        return on_left && !on_right;
      case HabitMark::Unmarked:
        break;
    }
    return !on_left && !on_right;
  };
}

// The window on the screen set's fixture plan.
class BoardHabitsWindow : public testing::OwnerWindowTest {
 protected:
  void SetUp() override {
    OwnerWindowTest::SetUp();
    if (HasFatalFailure()) return;
    write_fixture_plan();
  }

  // The window's own layout of the profile's plan in `view`, with `change` made to its state.
  HeadlessWindow layout(const char* view, const std::function<void(WorkspaceApp&)>& change = {}) const {
    return HeadlessWindow(profile_.data_folder(), {{"FERROWIN_VIEW", view}}, change);
  }
};

TEST_F(BoardHabitsWindow, TodaysHabitCellCyclesAndADropOnDoneCompletesAtTheOwner) {
  Rect habits_entry;
  Rect board_entry;
  Palette palette;
  {
    const HeadlessWindow start = layout("today");
    ASSERT_TRUE(start.sidebar_rect("Habits") && start.sidebar_rect("Board"));
    habits_entry = *start.sidebar_rect("Habits");
    board_entry = *start.sidebar_rect("Board");
    palette = start.palette();
  }
  // Today's cell of the first habit (the grid's rows in the plan's order, today's column
  // tinted in the accent's soft colour), with no habit selected, as the sidebar opens the
  // grid (a selected one's statistics panel narrows it).
  Rect today_cell;
  {
    HeadlessWindow habits = layout("habits", [](WorkspaceApp& app) { app.habits.selected.reset(); });
    ASSERT_FALSE(habits.app().model.habits.empty());
    const std::vector<AccessEntry> cells =
        habits.widgets(habit_cell_tooltip(habits.app().model.habits.front(), habits.app().today));
    ASSERT_FALSE(cells.empty()) << "no cell for today";
    today_cell = cells.front().rect;
  }
  std::optional<testing::DrivenWindow> window = started_window();
  ASSERT_TRUE(window);
  ASSERT_TRUE(shows_sidebar(*window, habits_entry, palette.background_alt)) << "no sidebar";

  // The sidebar's Habits, then today's cell of the first habit: each click adds a mark to
  // the habit's sets or takes them away at the owner, and the cell shows it.
  ASSERT_TRUE(window->click_until(habits_entry.center(), [&](const RgbImage& image) {
    return area_has_colour(image, today_cell.shrink(4), packed_rgb(palette.accent_soft)) &&
           shows_mark(today_cell, HabitMark::Unmarked, palette.success)(image);
  })) << "no tinted, unmarked cell for today";
  const auto marks = [&] {
    const auto plan = owner_plan();
    return plan && !plan->habits.empty() ? plan->habits.front().dates.size() + plan->habits.front().partial.size()
                                         : std::size_t{0};
  };
  const std::size_t before = marks();
  for (const auto& [mark, count, name] :
       {std::tuple{HabitMark::Done, before + 1, "done"}, std::tuple{HabitMark::Partial, before + 2, "partial"},
        std::tuple{HabitMark::Unmarked, before, "unmarked"}}) {
    EXPECT_TRUE(window->click_until(today_cell.center(), shows_mark(today_cell, mark, palette.success)))
        << name << " not shown";
    EXPECT_TRUE(planner::testing::eventually([&, count = count] { return marks() == count; })) << name;
  }

  // The Board: the first To do card dragged into Done is completed at the owner.
  {
    const HeadlessWindow board = layout("board");
    const char* const card = "Сдать годовой отчёт";
    ASSERT_TRUE(board.rect(card));
    const Vec2 done_point = column_point(board, "Done");
    ASSERT_TRUE(window->click_until(board_entry.center(), shows_board(done_point, palette.surface))) << "no board";
    ASSERT_TRUE(window->drag_from(*board.rect(card), done_point, insertion_line(board, "Done", palette.accent)))
        << "no insertion line in Done";
  }
  EXPECT_TRUE(planner::testing::eventually([&] {
    const auto plan = owner_plan();
    if (!plan) return false;
    for (const Task& task : plan->tasks)
      if (task.title == "Сдать годовой отчёт") return task.completed;
    return false;
  })) << "completed by the drop";
}

// The board of a small English plan whose completed tasks stay unarchived: a daily task, a
// plain one and an event to do, and one done.
class BoardWindow : public testing::OwnerWindowTest {
 protected:
  void SetUp() override {
    OwnerWindowTest::SetUp();
    const Date today = *parse_date_text(testing::today_text());
    Plan plan;
    plan.language = Language::English;
    plan.archive_immediately = false;
    const RecordId daily = *plan.add_task("Water the plants", std::nullopt, today, false);
    plan.find_task(daily)->repeat = Repeat::Daily;
    (void)plan.add_task("Write the report", std::nullopt, std::nullopt, false);
    (void)plan.add_task("Team meeting", std::nullopt, today, true);
    const RecordId rent = *plan.add_task("Pay the rent", std::nullopt, std::nullopt, false);
    plan.find_task(rent)->completed = true;
    plan.find_task(rent)->completed_on = today;
    write_plan(plan);
    start_window();
    window_.emplace(window_pid_);
    ASSERT_TRUE(window_->ok());
  }

  // The window's own layout of the board as the profile holds it now.
  static testing::HeadlessWindow board(const testing::OwnerProfile& profile) {
    return testing::HeadlessWindow(profile.data_folder(), {{"FERROWIN_VIEW", "board"}});
  }
  std::vector<Task> titled(const std::string& title) const { return owner_tasks_titled(title); }

  // The centre of the accent icon painted on the card (an event's), or none.
  static std::optional<Vec2> accent_icon(const testing::HeadlessWindow& twin, const Rect& card, Color accent) {
    for (const PaintedCircle& circle : twin.painted().all<PaintedCircle>())
      if (circle.stroke.color == accent && card.contains(circle.center)) return circle.center;
    for (const PaintedPolyline& line : twin.painted().all<PaintedPolyline>())
      if (line.stroke.color == accent && !line.points.empty() && card.contains(line.points.front())) {
        Rect box{line.points.front(), line.points.front()};
        for (const Vec2 p : line.points)
          box = {{std::min(box.min.x, p.x), std::min(box.min.y, p.y)},
                 {std::max(box.max.x, p.x), std::max(box.max.y, p.y)}};
        return box.center();
      }
    return std::nullopt;
  }
  // The box of the pixels that differ between the two images in the rows from `top` to
  // `bottom`; an empty box when none do.
  static Rect differing_box(const RgbImage& a, const RgbImage& b, float top, float bottom) {
    Rect box{{1e6f, 1e6f}, {-1, -1}};
    for (auto y = static_cast<std::size_t>(top); y < static_cast<std::size_t>(bottom) && y < a.height; ++y)
      for (std::size_t x = 0; x < a.width; ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) {
          const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
          box = {{std::min(box.min.x, fx), std::min(box.min.y, fy)},
                 {std::max(box.max.x, fx + 1), std::max(box.max.y, fy + 1)}};
        }
    return box;
  }

  const Palette palette_ = build_palette(Appearance::Nord, Accent::Theme);
  std::optional<testing::DrivenWindow> window_;
};

TEST_F(BoardWindow, DropsOnDoneMoveToAndDraggingOutOfDoneReachTheOwner) {
  Rect board_row;
  {
    const testing::HeadlessWindow today(profile_.data_folder(), {});
    ASSERT_TRUE(today.sidebar_rect("Board"));
    board_row = *today.sidebar_rect("Board");
  }
  ASSERT_TRUE(shows_sidebar(*window_, board_row, palette_.background_alt)) << "no sidebar";

  // The event card's icon says "Event" when hovered: the window shows the tooltip where,
  // and as wide as, the layout puts it.
  Vec2 done_point;
  {
    testing::HeadlessWindow twin = board(profile_);
    ASSERT_TRUE(twin.rect("Team meeting"));
    done_point = column_point(twin, "Done");
    ASSERT_TRUE(window_->click_until(board_row.center(), shows_board(done_point, palette_.surface))) << "no board";
    const std::optional<Vec2> icon = accent_icon(twin, *twin.rect("Team meeting"), palette_.accent);
    ASSERT_TRUE(icon) << "no event icon on the card";
    const Rect card = *twin.rect("Team meeting");
    twin.move_to(*icon);
    const std::optional<Rect> tooltip = twin.app().ui.shown_tooltip();
    ASSERT_TRUE(tooltip) << "no tooltip on the event icon";
    const std::optional<RgbImage> before = window_->capture();
    ASSERT_TRUE(before);
    window_->move(*icon);
    // Below the card, where the card's hover ring is not, only the tooltip differs.
    const auto near = [](float a, float b) { return std::abs(a - b) <= 2; };
    EXPECT_TRUE(window_->capture_until([&](const RgbImage& image) {
      const Rect box = differing_box(image, *before, card.max.y + 3, tooltip->max.y + 6);
      return near(box.min.x, tooltip->min.x) && near(box.max.x, tooltip->max.x) && near(box.max.y, tooltip->max.y);
    })) << "no tooltip as wide as \"Event\" below the icon";
    testing::write_png_rgb(testing::screen_artifact("board-event-tooltip.png"), *window_->last());
    window_->park();
  }

  // The daily task dropped on Done: completed, with one next occurrence.
  {
    const testing::HeadlessWindow twin = board(profile_);
    ASSERT_TRUE(twin.rect("Water the plants"));
    ASSERT_TRUE(
        window_->drag_from(*twin.rect("Water the plants"), done_point, insertion_line(twin, "Done", palette_.accent)));
  }
  const auto completed_with_next = [&] {
    const std::vector<Task> found = titled("Water the plants");
    return found.size() == 2 && found[0].completed != found[1].completed;
  };
  ASSERT_TRUE(planner::testing::eventually(completed_with_next)) << titled("Water the plants").size();

  // "Move to" → In progress.
  {
    testing::HeadlessWindow twin = board(profile_);
    ASSERT_TRUE(twin.rect("Write the report"));
    const Vec2 card = twin.rect("Write the report")->center();
    twin.secondary_click(card);
    ASSERT_TRUE(twin.rect("In progress"));
    const Rect entry = *twin.rect("In progress");
    const std::optional<Rect> label = twin.text_rect_in("In progress", entry);
    ASSERT_TRUE(label) << "the menu entry paints no label";
    ASSERT_TRUE(window_->secondary_click_until(card, testing::showing_text_at(*label))) << "no menu";
    ASSERT_TRUE(window_->move_and_wait(entry.center(), entry)) << "no menu entry under the pointer";
    EXPECT_TRUE(window_->click_until(entry.center(), [&](const RgbImage&) {
      const std::vector<Task> found = titled("Write the report");
      return found.size() == 1 && found.front().in_progress;
    })) << "not in progress";
  }

  // A card dragged out of Done onto To do is reopened.
  {
    const testing::HeadlessWindow twin = board(profile_);
    ASSERT_TRUE(twin.rect("Pay the rent"));
    ASSERT_TRUE(window_->drag_from(*twin.rect("Pay the rent"), column_point(twin, "To do"),
                                   insertion_line(twin, "To do", palette_.accent)));
  }
  EXPECT_TRUE(planner::testing::eventually([&] {
    const std::vector<Task> found = titled("Pay the rent");
    return found.size() == 1 && !found.front().completed;
  })) << "not reopened";
  EXPECT_TRUE(completed_with_next()) << "the daily task's next occurrence came more than once";
}

}  // namespace
}  // namespace planner::workspace
