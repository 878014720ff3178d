// Planning days in the window against a real owner, on a plan of today's tasks in the
// default work hours (09:00–17:00): in Today's day plan a flexible task's row dragged onto
// the strip takes the time under the pointer rounded to 5 minutes, ↓ on the first flexible
// task stores today's day order, and Unpin clears a timed task's time; in Upcoming a row
// dragged onto tomorrow's strip button moves its start, and its deadline by the same span.
// One Ctrl+Z after each puts the owner's plan back as it was (a change whose save the
// owner answered after the window's short wait has no undo by design, and is made again on
// a fresh window). Every point comes from the window's own layout of the plan.
//
// A task given a time today gets a reminder, and the owner's clock records one that is due
// at once: a change the window did not make, which takes its undo away. The plan records
// the reminder of the strip's drop time as come due already, so that the drop is undone
// whatever the time of day.

#include <gtest/gtest.h>

#include <signal.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_text.h"
#include "model/plan.h"
#include "model/reminder.h"
#include "tests/support/owner_processes.h"
#include "workspace/task_list/day_plan_card.h"
#include "workspace/task_list/day_plan_layout.h"
#include "workspace/testing/driven_window.h"
#include "workspace/testing/headless_window.h"
#include "workspace/testing/owner_window.h"
#include "workspace/testing/screen_shots.h"
#include "workspace/theme/palette.h"
#include "workspace/upcoming/upcoming_view.h"

namespace planner::workspace {
namespace {

using testing::area_has_colour;
using testing::packed_rgb;
using testing::RgbImage;

constexpr const char* kFirstFlexible = "Write report";
constexpr const char* kSecondFlexible = "Read mail";
constexpr const char* kTimed = "Team call";
constexpr const char* kLater = "Renew passport";
// Where the strip's drag drops the first flexible task: 14:00.
constexpr std::uint32_t kDropHour = 14;
TimeOfDay drop_time() { return TimeOfDay::hms(kDropHour, 0); }

// The strip's track: 24 points below the strip's top, 36 high, as wide as the strip.
constexpr float kTrackTop = 24;
constexpr float kTrackHeight = 36;
constexpr float kTrackRounding = 4;
// The status area's toast: a card of rounding 10 and padding 14 standing near the bottom.
constexpr float kCardRounding = 10;
constexpr float kToastLow = 600;
constexpr float kToastProbeRise = 7;
constexpr float kToastProbeInset = 20;

// The strip as Today's day plan card lays it out, found by its track's fill.
std::optional<DayPlanStrip> strip_layout(testing::HeadlessWindow& twin, const Palette& palette) {
  for (const PaintedFilledRect& r : twin.painted().all<PaintedFilledRect>())
    if (r.fill == palette.input_background && r.rounding == kTrackRounding && r.rect.height() == kTrackHeight) {
      const Vec2 top_left{r.rect.min.x, r.rect.min.y - kTrackTop};
      const Rect strip{top_left, {r.rect.max.x, top_left.y + kDayPlanStripHeight}};
      return day_plan_strip(today_day_schedule(twin.app().day_plan, twin.app().model, twin.app().today).plan, strip);
    }
  return std::nullopt;
}

// The status area's toast card, the last card painted low in the window's middle.
std::optional<Rect> toast_card(const testing::HeadlessWindow& twin, const Palette& palette) {
  std::optional<Rect> found;
  for (const PaintedFilledRect& r : twin.painted().all<PaintedFilledRect>())
    if (r.fill == palette.surface && r.rounding == kCardRounding && r.rect.max.y > kToastLow) found = r.rect;
  return found;
}

// The block of the task on the strip; empty when it has none.
Rect strip_block(const DayPlanStrip& strip, RecordId task) {
  for (const StripBlock& block : strip.blocks)
    if (block.task == task) return block.rect;
  return {};
}

class DayPlanWindow : public testing::OwnerWindowTest {
 protected:
  void SetUp() override {
    OwnerWindowTest::SetUp();
    today_ = *parse_date_text(testing::today_text());
    Plan plan;
    plan.language = Language::English;
    first_ = add(plan, kFirstFlexible, today_, std::nullopt, 60);
    second_ = add(plan, kSecondFlexible, today_, std::nullopt, 30);
    timed_ = add(plan, kTimed, today_, TimeOfDay::hms(11, 0), 30);
    later_ = add(plan, kLater, *today_.plus_days(2), std::nullopt, std::nullopt);
    plan.find_task(later_)->due = today_.plus_days(4);
    plan.reminders.push_back(Reminder{first_, DateTime{today_, drop_time()}, kFirstFlexible});
    write_plan(plan);
    written_ = plan;
  }

  static RecordId add(Plan& plan, const char* title, Date start, std::optional<TimeOfDay> time,
                      std::optional<std::uint32_t> estimate) {
    const RecordId id = *plan.add_task(title, std::nullopt, start, false);
    plan.find_task(id)->time = time;
    plan.find_task(id)->estimate_minutes = estimate;
    return id;
  }

  // The window's own layout of the profile's plan in the view given.
  testing::HeadlessWindow layout(const char* view) const {
    return testing::HeadlessWindow(profile_.data_folder(), {{"FERROWIN_VIEW", view}});
  }

  // Where Today's day plan card lays out its strip, the timed task's block, the first
  // flexible task's row and its ↓, and the timed task's Unpin.
  void lay_out_today() {
    testing::HeadlessWindow twin = layout("today");
    const std::optional<DayPlanStrip> laid = strip_layout(twin, palette_);
    ASSERT_TRUE(laid);
    strip_ = *laid;
    call_block_ = strip_block(strip_, timed_);
    ASSERT_GT(call_block_.width(), 4) << "no block for the timed task";
    // The card lists the task above the Today list, which names it too.
    const std::vector<AccessEntry> rows = twin.widgets(kFirstFlexible);
    const std::vector<AccessEntry> downs = twin.widgets("\u2193");
    ASSERT_TRUE(!rows.empty() && downs.size() == 2 && twin.rect("Unpin"));
    ASSERT_EQ(today_day_schedule(twin.app().day_plan, twin.app().model, twin.app().today).plan.flexible,
              (std::vector<RecordId>{first_, second_}));
    first_row_ = rows.front().rect;
    first_down_ = downs.front().rect;
    unpin_ = *twin.rect("Unpin");
    twin.app().notice = "Save confirmed. Review the saved version.";
    twin.settle();
    const std::optional<Rect> toast = toast_card(twin, palette_);
    ASSERT_TRUE(toast) << "no toast for a notice";
    toast_ = *toast;
  }

  // Starts the window on Today and waits until the day plan shows the timed task's block:
  // the plan has then come from the owner, whose copy is kept as the plan to restore.
  void open_today() {
    start_window();
    window_.emplace(window_pid_);
    ASSERT_TRUE(window_->ok());
    window_->focus();
    window_->key("alt+2");
    ASSERT_TRUE(window_->capture_until([&](const RgbImage& image) { return shows_block(image, call_block_); },
                                       std::chrono::seconds(30)))
        << "the day plan never showed the owner's plan";
    const std::optional<Plan> plan = owner_plan();
    ASSERT_TRUE(plan && plan->tasks.size() == 4);
    original_ = *plan;
    const std::optional<RgbImage> image = window_->capture();
    ASSERT_TRUE(image && !shows_toast(*image)) << "the toast's probe finds the card's fill without a toast";
  }
  // Whether the window shows a toast: one row of its bottom padding is the card's fill all
  // along. No toast shows while every save is confirmed within the window's short wait.
  bool shows_toast(const RgbImage& image) const {
    const auto y = static_cast<std::size_t>(toast_.max.y - kToastProbeRise);
    const auto right = static_cast<std::size_t>(toast_.max.x - kToastProbeInset);
    if (y >= image.height || right >= image.width) return false;
    for (auto x = static_cast<std::size_t>(toast_.min.x + kToastProbeInset); x < right; ++x)
      if (image.pixel(x, y) != packed_rgb(palette_.surface)) return false;
    return true;
  }

  // A fresh window and owner on the plan as it was written, in Today.
  void restart() {
    ::kill(window_pid_, SIGKILL);
    planner::testing::wait_for_exit(window_pid_);
    window_pid_ = -1;
    profile_.kill_owners();
    ASSERT_NO_FATAL_FAILURE(write_plan(written_));
    ASSERT_NO_FATAL_FAILURE(open_today());
  }

  // One change made in the window by `act` (from the plan as it was written, in Upcoming
  // when `in_upcoming`, else in Today): awaited at the owner by `changed`, then one Ctrl+Z
  // awaited to bring the owner's plan back. A save the owner answers after the window's
  // short wait leaves the change without an undo, as it must, and says so in a toast: the
  // change is then made again on a fresh window, up to three times.
  void change_and_undo(const char* what, bool in_upcoming, const std::function<void()>& act,
                       const std::function<bool()>& changed) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (attempt > 0) {
        ASSERT_NO_FATAL_FAILURE(restart());
      }
      if (in_upcoming) {
        ASSERT_NO_FATAL_FAILURE(open_upcoming());
      }
      act();
      ASSERT_TRUE(planner::testing::eventually(changed)) << what << " never reached the owner";
      window_->key("ctrl+z");
      bool late = false;
      const auto settled = [&] {
        if (restored()) return true;
        const std::optional<RgbImage> image = window_->capture();
        late = image && shows_toast(*image);
        return late;
      };
      ASSERT_TRUE(planner::testing::eventually(settled)) << "one undo did not restore " << what;
      // The undo's own save may be the late one: it still reaches the owner.
      if (!late || planner::testing::eventually([&] { return restored(); }, std::chrono::seconds(5))) return;
      std::printf("The save of %s was answered after the window's wait: made again on a fresh window.\n", what);
    }
    FAIL() << "every save of " << what << " was answered after the window's wait";
  }

  // Alt+3: Upcoming has replaced Today once the later task's row shows where the timed
  // task's block was not.
  void open_upcoming() {
    window_->key("alt+3");
    const bool shown = window_->capture_until([&](const RgbImage& image) {
      return !shows_block(image, call_block_) && area_has_colour(image, later_row_, packed_rgb(palette_.text));
    });
    if (!shown && window_->last())
      testing::write_png_rgb(testing::screen_artifact("no-upcoming.png"), *window_->last());
    ASSERT_TRUE(shown) << "no Upcoming";
  }

  bool shows_block(const RgbImage& image, const Rect& block) const {
    return area_has_colour(image, block.shrink(1), packed_rgb(palette_.accent));
  }

  const Task* owner_task(RecordId id) const {
    owned_ = owner_plan();
    return owned_ ? owned_->find_task(id) : nullptr;
  }

  // The owner holds the tasks and day orders it held when the window opened.
  bool restored() const {
    const std::optional<Plan> now = owner_plan();
    return now && now->tasks == original_.tasks && now->day_order == original_.day_order;
  }

  const Palette palette_ = build_palette(Appearance::Nord, Accent::Theme);
  Date today_;
  RecordId first_ = 0;
  RecordId second_ = 0;
  RecordId timed_ = 0;
  RecordId later_ = 0;
  DayPlanStrip strip_;
  Rect call_block_;
  Rect first_row_;
  Rect first_down_;
  Rect unpin_;
  Rect toast_;
  Rect later_row_;
  Plan written_;
  Plan original_;
  mutable std::optional<Plan> owned_;
  std::optional<testing::DrivenWindow> window_;
};

TEST_F(DayPlanWindow, StripDragDayOrderAndUnpinReachTheOwnerAndEachIsUndone) {
  ASSERT_NO_FATAL_FAILURE(lay_out_today());
  ASSERT_NO_FATAL_FAILURE(open_today());

  // Dropped where 14:02 lies: the pointer's whole point gives 14:00.
  const float left = strip_.track.min.x;
  const float right = strip_.track.max.x;
  const float drop_x = std::round(minute_x(strip_.range, left, right, std::int64_t{kDropHour} * 60 + 2));
  const std::int64_t minute = strip_drop_minute(strip_.range, left, right, drop_x);
  ASSERT_EQ(minute, std::int64_t{kDropHour} * 60);
  const float line_x = minute_x(strip_.range, left, right, minute);
  // The drop line, drawn in the text colour above the blocks' lanes.
  const Rect line{{line_x - 2, strip_.track.min.y}, {line_x + 2, strip_.track.min.y + 3}};
  const auto over_strip = [&](const RgbImage& image) {
    return area_has_colour(image, line, packed_rgb(palette_.text));
  };
  ASSERT_NO_FATAL_FAILURE(change_and_undo(
      "the time", false,
      [&] {
        EXPECT_TRUE(window_->drag(first_row_.center(), {drop_x, strip_.track.center().y}, over_strip))
            << "the strip never showed the drop";
      },
      [&] {
        const Task* task = owner_task(first_);
        return task != nullptr && task->time == drop_time();
      }));

  // ↓ on the first flexible task: it goes after the second in today's stored order.
  ASSERT_NO_FATAL_FAILURE(change_and_undo(
      "the day order", false, [&] { window_->click(first_down_.center()); },
      [&] {
        const std::optional<Plan> plan = owner_plan();
        if (!plan) return false;
        const auto order = plan->day_order.find(today_);
        return order != plan->day_order.end() && order->second == std::vector<RecordId>{second_, first_};
      }));

  ASSERT_NO_FATAL_FAILURE(change_and_undo(
      "the unpinned time", false, [&] { window_->click(unpin_.center()); },
      [&] {
        const Task* task = owner_task(timed_);
        return task != nullptr && !task->time;
      }));
}

TEST_F(DayPlanWindow, AnUpcomingRowDroppedOnTomorrowMovesItsStartAndDeadline) {
  const Date tomorrow = *today_.plus_days(1);
  ASSERT_NO_FATAL_FAILURE(lay_out_today());
  Rect button;
  {
    const testing::HeadlessWindow twin = layout("upcoming");
    // Tomorrow has no task: its button has no bullet.
    const std::string label = upcoming_strip_buttons({{tomorrow, {}}}, today_).front().label;
    ASSERT_TRUE(twin.rect(kLater) && twin.rect(label)) << label;
    later_row_ = *twin.rect(kLater);
    button = *twin.rect(label);
  }
  ASSERT_NO_FATAL_FAILURE(open_today());
  ASSERT_NO_FATAL_FAILURE(change_and_undo(
      "the dates", true,
      [&] {
        EXPECT_TRUE(
            window_->drag(later_row_.center(), button.center(), testing::outlined_for_drop(button, palette_.accent)))
            << "tomorrow's button never took the drop";
      },
      [&] {
        const Task* task = owner_task(later_);
        return task != nullptr && task->start == tomorrow && task->due == today_.plus_days(3);
      }));
}

}  // namespace
}  // namespace planner::workspace
