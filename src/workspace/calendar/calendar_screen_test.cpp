// The calendar probe pages (Month, Week, Day on a plan dated Friday 14 March 2025 at 10:00)
// on a display of their own, with pixels probed where the layout puts them: today's disc, a
// weekend cell, a High task's stripe, a 09:00 block without an estimate after the first
// scroll, and the current-time dot. Every shot is left in screen-test-output. Then the
// calendar in the window against a real owner: a double click in the week's hour grid adds
// a task at the quarter hour, and chips dragged to another day or onto Today move their
// tasks there.

#include <gtest/gtest.h>

#include <filesystem>

#include "base/date_text.h"
#include "tests/support/owner_processes.h"
#include "tests/support/temporary_directory.h"
#include "workspace/calendar/calendar_layout.h"
#include "workspace/planning/day_labels.h"
#include "workspace/planning/hour_grid.h"
#include "workspace/testing/display_environment.h"
#include "workspace/testing/driven_window.h"
#include "workspace/testing/headless_window.h"
#include "workspace/testing/image_files.h"
#include "workspace/testing/owner_profile.h"
#include "workspace/testing/owner_window.h"
#include "workspace/testing/screen_shots.h"
#include "workspace/theme/contrast.h"
#include "workspace/theme/palette.h"

namespace planner::workspace {
namespace {

using testing::area_differs;
using testing::area_has_colour;
using testing::packed_rgb;

std::uint32_t hex(Color c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

std::string script(const char* name) {
  return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "tests" / "probe" /
          "scripts" / name)
      .string();
}

class CalendarScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing::screen_display() != nullptr && testing::screen_display()->ok()) << "Xvfb did not start";
  }
  std::optional<testing::RgbImage> page(const char* page, const char* theme, int width, int height,
                                        const std::string& name, const char* script_name = nullptr) const {
    const std::string path = out_.file(name);
    std::vector<std::string> args = {"--screenshot", path,     "--page",
                                     page,           "--size", std::to_string(width) + "x" + std::to_string(height)};
    if (script_name != nullptr) {
      args.push_back("--script");
      args.push_back(script(script_name));
    }
    const auto run = testing::run_program_with(planner::testing::built_program_path("ferrowin_probe"), args,
                                               {{"DISPLAY", testing::screen_display()->name()},
                                                {"FERROWIN_APPEARANCE", theme},
                                                {"LANG", "en_GB.UTF-8"},
                                                {"LC_ALL", ""},
                                                {"LC_MESSAGES", ""}});
    EXPECT_EQ(run.status, 0) << name << ": " << run.err;
    auto image = testing::read_png_rgb(path);
    if (!image) return std::nullopt;
    std::filesystem::copy_file(path, testing::screen_artifact(name), std::filesystem::copy_options::overwrite_existing);
    return image;
  }

  planner::testing::TemporaryDirectory out_;
};

// The month grid of the page at 1366 × 768: cells 188 wide from x 16 and 107 high from y 93,
// 3 apart.
constexpr float kCellLeft = 16;
constexpr float kCellTop = 93;
constexpr float kCellStep = 191;
constexpr float kRowStep = 110;

TEST_F(CalendarScreen, MonthShowsTodayWeekendsAndPriorities) {
  for (const auto& [theme, appearance] :
       {std::pair{"nord", Appearance::Nord}, std::pair{"catppuccin_latte", Appearance::CatppuccinLatte}}) {
    const std::string name = std::string("calendar-") + theme + "-1366.png";
    const auto image = page("calendar-month", theme, 1366, 768, name);
    ASSERT_TRUE(image.has_value()) << name;
    const Palette palette = build_palette(appearance, Accent::Theme);
    const auto at = [&](float x, float y) {
      return image->pixel(static_cast<std::size_t>(x), static_cast<std::size_t>(y));
    };
    // Friday 14 March (row 2, column 4): the disc of radius 10 around the number at
    // (right − 14, top + 13), probed below the digits.
    const float right = kCellLeft + 4 * kCellStep + 188;
    const float top = kCellTop + 2 * kRowStep;
    EXPECT_EQ(at(right - 14, top + 13 + 8), hex(palette.accent)) << name;
    // Saturday 8 March (row 1, column 5), empty: the second background.
    EXPECT_EQ(at(kCellLeft + 5 * kCellStep + 40, kCellTop + kRowStep + 80), hex(palette.background_alt)) << name;
    // Tuesday 18 March (row 3, column 1): the High task's chip, 26 below the cell's top, with
    // its stripe from 1 to 4 points in from the chip's left edge.
    const float chip_left = kCellLeft + kCellStep + 4;
    const float chip_top = kCellTop + 3 * kRowStep + 26;
    EXPECT_EQ(at(chip_left + 2, chip_top + 10), hex(palette.danger)) << name;
  }
  const auto narrow = page("calendar-month", "nord", 510, 500, "calendar-nord-510.png");
  ASSERT_TRUE(narrow.has_value());
}

TEST_F(CalendarScreen, WeekScrollsToAnHourBeforeWorkAndDrawsBlocksAndTheNowDot) {
  const auto image = page("calendar-week", "nord", 1366, 768, "calendar-week-nord-1366.png");
  ASSERT_TRUE(image.has_value());
  const Palette palette = build_palette(Appearance::Nord, Accent::Theme);
  // Header 50 from y 64, the all-day strip one chip high (27): the hours start at 141 with
  // 08:00 (464 points below midnight) at the top.
  const float midnight = 141 - 464;
  const float w = (1366 - 32 - 54 - 10) / 7.0f;
  const float friday = 16 + 54 + 4 * w;
  // The 09:00 task without an estimate fills 522 to 539 below midnight (probed right of its title).
  const auto at = [&](float x, float y) {
    return image->pixel(static_cast<std::size_t>(x), static_cast<std::size_t>(y));
  };
  const std::uint32_t block = hex(mix_color(palette.surface, palette.text_faint, 0.2f));
  EXPECT_EQ(at(friday + w - 12, midnight + 524), block);
  EXPECT_EQ(at(friday + w - 12, midnight + 537), block);
  EXPECT_NE(at(friday + w - 12, midnight + 542), block);
  // The current-time dot at 10:00 on today's column edge.
  EXPECT_EQ(at(friday, midnight + 10 * 58), hex(palette.danger));
}

TEST_F(CalendarScreen, DayFilterAndShortCellPopupShots) {
  ASSERT_TRUE(page("calendar-day", "catppuccin_latte", 1366, 768, "calendar-day-catppuccin_latte-1366.png"));
  const auto filter = page("calendar-month", "nord", 1366, 768, "calendar-filter-nord-1366.png", "calendar-filter.txt");
  ASSERT_TRUE(filter.has_value());
  const auto popup =
      page("calendar-month", "nord", 510, 330, "calendar-day-popup-nord-510.png", "calendar-day-popup.txt");
  ASSERT_TRUE(popup.has_value());
}

// The window in English on a plan of two dated tasks: one this month, one two months ahead.
class CalendarWindow : public testing::OwnerWindowTest {
 protected:
  void SetUp() override {
    OwnerWindowTest::SetUp();
    today_ = *parse_date_text(testing::today_text());
    ahead_ = calendar_step(CalendarMode::Month, calendar_step(CalendarMode::Month, today_, true), true);
    // Neither day of a drag is today, whose cell is framed in the accent already.
    target_ = Date::ymd(today_.year(), today_.month(), today_.day() == 20 ? 21 : 20);
    Plan plan;
    plan.language = Language::English;
    (void)plan.add_task("Call the bank", std::nullopt, Date::ymd(today_.year(), today_.month(), 10), false);
    (void)plan.add_task("Renew passport", std::nullopt, Date::ymd(ahead_.year(), ahead_.month(), 10), false);
    write_plan(plan);
    {
      const testing::HeadlessWindow twin = layout();
      const std::optional<Rect> cell = twin.rect(cell_label(today_));
      const std::optional<Rect> segment = twin.rect("Month");
      ASSERT_TRUE(cell && segment);
      today_number_ = month_day_number_position(*cell);
      month_segment_ = *segment;
    }
    window_ = started_window();
    ASSERT_TRUE(window_);
  }

  // The window's own layout of the calendar, headless, with `change` made to its state.
  testing::HeadlessWindow layout(const std::function<void(WorkspaceApp&)>& change = {}) const {
    return testing::HeadlessWindow(profile_.data_folder(), {{"FERROWIN_VIEW", "calendar"}}, change);
  }
  static std::string cell_label(Date day) { return std::to_string(day.day()) + " " + month_name_genitive(day.month()); }

  // Whether the window shows today's disc in the month grid, above and below the number.
  bool shows_today_disc(const testing::RgbImage& image) const {
    const auto accent_at = [&](Vec2 p) {
      return area_has_colour(image, {p - Vec2{1, 1}, p + Vec2{1, 1}}, packed_rgb(palette_.accent));
    };
    return accent_at(today_number_ + Vec2{0, 8}) && accent_at(today_number_ - Vec2{0, 8});
  }

  // Alt+8 opens the calendar; it shows when today's disc and the selected Month segment do.
  void open_calendar() {
    window_->key("alt+8");
    ASSERT_TRUE(window_->capture_until([&](const testing::RgbImage& image) {
      return shows_today_disc(image) && area_has_colour(image, month_segment_.shrink(4), packed_rgb(palette_.surface));
    })) << "no calendar";
  }

  std::optional<Date> owner_start(const std::string& title) const {
    const auto found = owner_tasks_titled(title);
    return found.size() == 1 ? found.front().start : std::nullopt;
  }

  const Palette palette_ = build_palette(Appearance::Nord, Accent::Theme);
  Date today_;
  Date ahead_;
  Date target_;
  Vec2 today_number_;
  Rect month_segment_;
  std::optional<testing::DrivenWindow> window_;
};

TEST_F(CalendarWindow, AWeekDoubleClickAt1420AddsATaskAt1415) {
  open_calendar();
  Rect week;
  Vec2 time_cell;
  Vec2 at;
  Rect cancel;
  {
    testing::HeadlessWindow twin = layout([](WorkspaceApp& app) { app.calendar.mode = CalendarMode::Week; });
    const std::optional<Rect> segment = twin.rect("Week");
    const std::optional<Rect> column = twin.rect(cell_label(today_));
    const std::optional<Vec2> two = twin.text_centre("14:00");
    const std::optional<Vec2> time = twin.text_centre("Time");
    ASSERT_TRUE(segment && column && two && time);
    week = *segment;
    time_cell = *time - Vec2{20, 0};
    // The hour's label is centred 7 below its line.
    at = {column->center().x, two->y - 7 + 20.0f / 60 * kHourGridHourHeight};
    twin.double_click(at);
    ASSERT_TRUE(twin.app().editor);
    ASSERT_TRUE(twin.rect("Cancel"));
    cancel = *twin.rect("Cancel");
  }
  window_->click(week.center());
  ASSERT_TRUE(window_->capture_until([&](const testing::RgbImage& image) {
    return image.pixel(static_cast<std::size_t>(time_cell.x), static_cast<std::size_t>(time_cell.y)) ==
           packed_rgb(palette_.surface);
  })) << "no week";

  const std::optional<testing::RgbImage> before = window_->capture();
  ASSERT_TRUE(before);
  window_->double_click(at);
  ASSERT_TRUE(window_->wait_for_modal(true, *before)) << "no editor";
  ASSERT_TRUE(window_->move_and_wait(cancel.center(), cancel));
  window_->type("Dentist");
  ASSERT_TRUE(window_->move_and_wait(cancel.center() + Vec2{0, 40}, cancel));
  window_->key("ctrl+Return");
  ASSERT_TRUE(planner::testing::eventually([&] { return owner_tasks_titled("Dentist").size() == 1; })) << "not saved";
  const Task saved = owner_tasks_titled("Dentist").front();
  EXPECT_EQ(saved.start, today_);
  EXPECT_EQ(saved.time, TimeOfDay::hms(14, 15));
  EXPECT_TRUE(window_->close_saved_editor(*before));
}

TEST_F(CalendarWindow, ChipsDraggedToADayOrOntoTodayMoveTheirTasks) {
  open_calendar();
  Rect chip;
  Rect target;
  Rect next;
  {
    const testing::HeadlessWindow twin = layout();
    ASSERT_TRUE(twin.rect("Call the bank") && twin.rect(cell_label(target_)) && twin.rect("Next period"));
    chip = *twin.rect("Call the bank");
    target = *twin.rect(cell_label(target_));
    next = *twin.rect("Next period");
  }
  ASSERT_TRUE(window_->drag(chip.center(), target.center(), testing::outlined_for_drop(target, palette_.accent)));
  EXPECT_TRUE(planner::testing::eventually([&] { return owner_start("Call the bank") == target_; }))
      << "not moved to " << target_.to_string();

  // Two months ahead, where today is not in the grid; "Renew passport" dropped on Today.
  Rect passport;
  Rect today_button;
  {
    const testing::HeadlessWindow twin = layout([&](WorkspaceApp& app) { app.calendar.day = ahead_; });
    ASSERT_TRUE(twin.rect("Renew passport"));
    passport = *twin.rect("Renew passport");
    // The toolbar's Today, right of the sidebar's.
    ASSERT_TRUE(twin.rect("Today", next.min.x - 200));
    today_button = *twin.rect("Today", next.min.x - 200);
    EXPECT_FALSE(twin.rect(cell_label(today_)));
  }
  for (int step = 0; step < 2; ++step) {
    const std::optional<testing::RgbImage> before = window_->capture();
    ASSERT_TRUE(before);
    window_->click(next.center());
    ASSERT_TRUE(window_->capture_until([&](const testing::RgbImage& image) {
      return area_differs(image, *before, {{0, next.max.y + 30}, {next.max.x, 760}});
    })) << "no next period";
  }
  ASSERT_TRUE(window_->capture_until([&](const testing::RgbImage& image) { return !shows_today_disc(image); }));
  ASSERT_TRUE(window_->drag(passport.center(), today_button.center(),
                            testing::outlined_for_drop(today_button, palette_.accent)));
  EXPECT_TRUE(planner::testing::eventually([&] { return owner_start("Renew passport") == today_; }))
      << "not moved to today";
  EXPECT_TRUE(window_->capture_until([&](const testing::RgbImage& image) { return shows_today_disc(image); }))
      << "the calendar stayed two months ahead";
}

}  // namespace
}  // namespace planner::workspace
