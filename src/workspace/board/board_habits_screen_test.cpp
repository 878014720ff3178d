// The habits grid and the board in the window on a display of its own, against a real
// owner: clicks on today's cell of a habit store done, partial and unmarked there, and a
// card dragged into Done completes its task there; a repeating task dropped on Done gets
// its next occurrence once, a card's "Move to" menu puts it In progress, and a card dragged
// out of Done is reopened.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "base/date_text.h"
#include "tests/support/owner_processes.h"
#include "workspace/testing/display_environment.h"
#include "workspace/testing/driven_window.h"
#include "workspace/testing/headless_window.h"
#include "workspace/testing/owner_profile.h"
#include "workspace/testing/owner_window.h"
#include "workspace/testing/screen_shots.h"
#include "workspace/testing/x11_tools.h"
#include "workspace/testing/xvfb_display.h"
#include "workspace/theme/palette.h"

namespace planner::workspace {
namespace {

using testing::area_differs;
using testing::area_has_colour;
using testing::packed_rgb;

class BoardHabitsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing::screen_display() != nullptr && testing::screen_display()->ok()) << "Xvfb did not start";
    const auto made = testing::run_program_with(planner::testing::built_program_path("screen_fixture"),
                                                {testing::today_text(), profile_.profile()}, {});
    ASSERT_EQ(made.status, 0) << made.err;
  }
  void TearDown() override {
    if (window_pid_ > 0) {
      ::kill(window_pid_, SIGKILL);
      planner::testing::wait_for_exit(window_pid_);
    }
  }

  std::optional<Plan> owner_plan() const { return testing::owner_plan_of(profile_.profile()); }
  void xdotool(std::vector<std::string> args) const {
    const auto run = testing::run_program_with("/usr/bin/xdotool", std::move(args),
                                               {{"DISPLAY", testing::screen_display()->name()}});
    ASSERT_EQ(run.status, 0) << run.err;
  }
  void click(int x, int y) const {
    xdotool({"mousemove", "--window", window_, std::to_string(x), std::to_string(y), "click", "1"});
    testing::screen_display()->park_pointer();
  }

  // The middle of the run of today's tint across the grid's header, in window pixels; 0 when
  // the window shows none.
  int today_column_centre() const {
    const Color soft = build_palette(Appearance::Nord, Accent::Theme).accent_soft;
    const std::uint32_t tint =
        static_cast<std::uint32_t>(soft.r) << 16 | static_cast<std::uint32_t>(soft.g) << 8 | soft.b;
    const auto image = testing::capture_window(*testing::screen_display(), window_);
    if (!image || image->height <= kTodayHeaderRow) return 0;
    std::size_t first = 0;
    std::size_t count = 0;
    for (std::size_t x = 0; x < image->width; ++x) {
      if (image->pixel(x, kTodayHeaderRow) != tint) continue;
      if (count == 0) first = x;
      ++count;
    }
    return count == 0 ? 0 : static_cast<int>(first + count / 2);
  }
  static constexpr std::size_t kTodayHeaderRow = 135;

  testing::OwnerProfile profile_;
  pid_t window_pid_ = -1;
  std::string window_;
};

TEST_F(BoardHabitsWindow, TodaysHabitCellCyclesAndADropOnDoneCompletesAtTheOwner) {
  window_pid_ = planner::testing::start_program(planner::testing::built_program_path("ferrowin"), {}, "/dev/null",
                                                {{"DISPLAY", testing::screen_display()->name()},
                                                 {"LOCALAPPDATA", profile_.data_folder()},
                                                 {"LC_ALL", ""},
                                                 {"LC_MESSAGES", ""},
                                                 {"LANG", "en_GB.UTF-8"},
                                                 {"FERROWIN_APPEARANCE", "nord"}});
  ASSERT_GT(window_pid_, 0);
  const auto window = testing::find_window(*testing::screen_display(), "ferrowin");
  ASSERT_TRUE(window);
  window_ = *window;
  ASSERT_TRUE(planner::testing::eventually([&] { return profile_.owners().size() == 1; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));

  // The sidebar's Habits, then today's cell of the first habit (the grid's last column):
  // each click adds a mark to the habit's sets or takes them away at the owner.
  const auto habits_view = [&] { click(62, 432); };
  habits_view();
  const auto marks = [&] {
    const auto plan = owner_plan();
    return plan && !plan->habits.empty() ? plan->habits.front().dates.size() + plan->habits.front().partial.size()
                                         : std::size_t{0};
  };
  const std::size_t before = marks();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // Today's column is tinted in the accent's soft colour from its header down; where it
  // stands depends on whether a habit is selected (its statistics panel narrows the grid).
  // A click the window took before it was connected is lost, so the sidebar's Habits is
  // clicked again now and then until the grid shows.
  int today_x = 0;
  auto clicked_at = std::chrono::steady_clock::now();
  ASSERT_TRUE(planner::testing::eventually([&] {
    today_x = today_column_centre();
    if (today_x > 0) return true;
    if (std::chrono::steady_clock::now() - clicked_at > std::chrono::seconds(2)) {
      habits_view();
      clicked_at = std::chrono::steady_clock::now();
    }
    return false;
  })) << "no tinted column for today";
  click(today_x, 193);
  EXPECT_TRUE(planner::testing::eventually([&] { return marks() == before + 1; })) << "done";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  click(today_x, 193);
  EXPECT_TRUE(planner::testing::eventually([&] { return marks() == before + 2; })) << "partial";
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  click(today_x, 193);
  EXPECT_TRUE(planner::testing::eventually([&] { return marks() == before; })) << "unmarked";

  // The Board: the first To do card dragged into Done is completed at the owner.
  click(61, 327);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  xdotool({"mousemove", "--window", window_, "365", "247", "mousedown", "1"});
  for (int step = 1; step <= 10; ++step)
    xdotool({"mousemove", "--window", window_, std::to_string(365 + step * 83), std::to_string(247 + step * 20)});
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  xdotool({"mouseup", "1"});
  testing::screen_display()->park_pointer();
  EXPECT_TRUE(planner::testing::eventually([&] {
    const auto plan = owner_plan();
    if (!plan) return false;
    for (const Task& task : plan->tasks)
      if (task.title == "Сдать годовой отчёт") return task.completed;
    return false;
  })) << "completed by the drop";
}

using testing::RgbImage;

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
  // A point low in the column under its header's name, clear of its cards.
  static Vec2 column_point(const testing::HeadlessWindow& twin, const char* name) {
    const std::optional<Vec2> header = twin.text_centre(name);
    EXPECT_TRUE(header) << name;
    return header ? *header + Vec2{0, 300} : Vec2{};
  }
  // Whether the column under the header's name shows the accent insertion line of a drop.
  static std::function<bool(const RgbImage&)> insertion_line(const testing::HeadlessWindow& twin, const char* name,
                                                             Color accent) {
    const Vec2 header = *twin.text_centre(name);
    const Rect strip{{header.x - 2, header.y + 8}, {header.x + 2, header.y + 280}};
    return [strip, accent](const RgbImage& image) { return area_has_colour(image, strip, packed_rgb(accent)); };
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
  Vec2 done_point;
  {
    const testing::HeadlessWindow today(profile_.data_folder(), {});
    ASSERT_TRUE(today.rect("Board"));
    board_row = *today.rect("Board");
  }
  ASSERT_TRUE(window_->capture_until(
      [&](const RgbImage& image) { return area_has_colour(image, board_row, packed_rgb(palette_.background_alt)); },
      std::chrono::seconds(20)))
      << "no sidebar";
  window_->click(board_row.center());

  // The event card's icon says "Event" when hovered: the window shows the tooltip where,
  // and as wide as, the layout puts it.
  {
    testing::HeadlessWindow twin = board(profile_);
    ASSERT_TRUE(twin.rect("Team meeting"));
    done_point = column_point(twin, "Done");
    ASSERT_TRUE(window_->capture_until([&](const RgbImage& image) {
      return image.pixel(static_cast<std::size_t>(done_point.x), static_cast<std::size_t>(done_point.y)) ==
             packed_rgb(palette_.surface);
    })) << "no board";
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
    ASSERT_TRUE(window_->drag(twin.rect("Water the plants")->center(), done_point,
                              insertion_line(twin, "Done", palette_.accent)));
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
    window_->secondary_click(card);
    ASSERT_TRUE(window_->move_and_wait(entry.center(), entry)) << "no menu";
    window_->click(entry.center());
  }
  EXPECT_TRUE(planner::testing::eventually([&] {
    const std::vector<Task> found = titled("Write the report");
    return found.size() == 1 && found.front().in_progress;
  })) << "not in progress";

  // A card dragged out of Done onto To do is reopened.
  {
    const testing::HeadlessWindow twin = board(profile_);
    ASSERT_TRUE(twin.rect("Pay the rent"));
    ASSERT_TRUE(window_->drag(twin.rect("Pay the rent")->center(), column_point(twin, "To do"),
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
