// A task with a title of 20,000 characters in the window on a display of its own, against a
// real owner: its row hovered, the tooltip shows the start of the title and the window goes
// on drawing (a tooltip that laid out the whole title stopped the program).

#include <gtest/gtest.h>

#include <string>

#include "base/date_text.h"
#include "tests/support/owner_processes.h"
#include "workspace/testing/display_environment.h"
#include "workspace/testing/driven_window.h"
#include "workspace/testing/headless_window.h"
#include "workspace/testing/owner_window.h"
#include "workspace/testing/screen_shots.h"
#include "workspace/theme/palette.h"
#include "workspace/widgets/accessibility.h"

namespace planner::workspace {
namespace {

using testing::area_differs;
using testing::area_has_colour;
using testing::packed_rgb;
using testing::RgbImage;

class LongTitleWindow : public testing::OwnerWindowTest {};

TEST_F(LongTitleWindow, HoveringTheRowOfATwentyThousandCharacterTitleKeepsTheWindowDrawing) {
  std::string title;
  while (title.size() < 20'000) title += "twenty thousand characters ";
  Plan plan;
  plan.language = Language::English;
  (void)plan.add_task(title, std::nullopt, *parse_date_text(testing::today_text()), false);
  write_plan(plan);
  auto window = started_window();
  ASSERT_TRUE(window);

  // The row, and where its tooltip goes, as the window lays them out.
  Rect add;
  Rect row;
  Rect tip;
  {
    testing::HeadlessWindow today(profile_.data_folder(), {});
    // The row is named by the start of its title, as it cuts what it shows.
    const std::string label = access_label(title);
    ASSERT_LT(label.size(), title.size());
    ASSERT_TRUE(today.rect("Add", 400) && today.rect(label));
    add = *today.rect("Add", 400);
    row = *today.rect(label);
    today.move_to(row.center());
    ASSERT_TRUE(today.app().ui.shown_tooltip());
    tip = *today.app().ui.shown_tooltip();
  }
  // Connected: the quick-add card is drawn right of its Add button.
  const Palette palette = build_palette(Appearance::Nord, Accent::Theme);
  ASSERT_TRUE(window->capture_until(
      [&](const RgbImage& image) {
        return area_has_colour(image, {{add.max.x + 2, add.center().y}, {add.max.x + 4, add.center().y + 1}},
                               packed_rgb(palette.surface));
      },
      std::chrono::seconds(20)));
  const RgbImage before = window->last().value_or(RgbImage{});

  // The tooltip opens in the surface colour; its first rows hold text.
  const Rect below{{tip.min.x + 2, tip.min.y + 2}, {tip.max.x - 2, tip.min.y + 40}};
  window->move(row.center());
  const bool shown = window->capture_until(
      [&](const RgbImage& image) {
        return area_differs(image, before, below) && area_has_colour(image, below, packed_rgb(palette.surface));
      },
      std::chrono::seconds(20));
  const RgbImage hovered = window->last().value_or(RgbImage{});
  testing::write_png_rgb(testing::screen_artifact("long-title-hovered.png"), hovered);
  ASSERT_TRUE(shown) << "no tooltip; the window as it was: long-title-hovered.png";

  // It keeps drawing: the Add button, hovered next, shows it.
  EXPECT_TRUE(window->move_and_wait(add.center(), add)) << "the window stopped drawing";
  EXPECT_TRUE(planner::testing::process_alive(window_pid_));
}

}  // namespace
}  // namespace planner::workspace
