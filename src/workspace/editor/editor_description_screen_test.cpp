// A task's description edited in the window on a display of its own, against a real owner:
// a paragraph typed after the description's text wraps onto the field's next rows, and the
// owner stores exactly the old text with the paragraph after it, the emoji and the NUL in the
// old text included.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/owner_processes.h"
#include "workspace/testing/driven_window.h"
#include "workspace/testing/headless_window.h"
#include "workspace/testing/owner_window.h"
#include "workspace/testing/screen_shots.h"

namespace planner::workspace {
namespace {

using namespace std::string_literals;
using testing::RgbImage;

const std::string kTitle = "Write the report";
const std::string kDescription = "Figures \U0001F4CA and a \0 kept"s;
const std::string kParagraph =
    " then the March figures go into the second table, and the notes about the garden project follow on "
    "the page after it, with the photographs";

class DescriptionWindow : public testing::OwnerWindowTest {
 protected:
  void SetUp() override {
    OwnerWindowTest::SetUp();
    Plan plan;
    plan.language = Language::English;
    const auto id = plan.add_task(kTitle, std::nullopt, std::nullopt, false);
    ASSERT_TRUE(id.ok());
    plan.find_task(id.value())->description = kDescription;
    write_plan(plan);
    window_ = started_window();
    ASSERT_TRUE(window_);
  }

  std::optional<std::string> owner_description() const {
    const std::vector<Task> tasks = owner_tasks_titled(kTitle);
    if (tasks.size() != 1) return std::nullopt;
    return tasks.front().description;
  }

  std::optional<testing::DrivenWindow> window_;
};

TEST_F(DescriptionWindow, AParagraphTypedIntoTheDescriptionWrapsAndIsStoredAsTyped) {
  Vec2 row;
  Rect add;
  Rect field;
  Rect pane;
  std::optional<Rect> first_row;
  {
    testing::HeadlessWindow inbox(profile_.data_folder(), {{"FERROWIN_VIEW", "inbox"}});
    const std::vector<AccessEntry> named = inbox.widgets(kTitle);
    ASSERT_TRUE(!named.empty() && inbox.rect("Add", 400));
    row = named.back().rect.center();
    add = *inbox.rect("Add", 400);
    inbox.click(row);
    ASSERT_TRUE(inbox.rect("Edit"));
    pane = *inbox.rect("Edit");
    inbox.double_click(row);
    ASSERT_TRUE(inbox.app().editor && inbox.rect("Add a description")) << "the row opened no editor";
    field = *inbox.rect("Add a description");
    for (const PaintedText& text : inbox.painted().all<PaintedText>())
      if (text.text == kDescription) first_row = Rect{text.top_left, text.top_left + text.size};
  }
  ASSERT_TRUE(first_row) << "the editor's layout does not show the description on one row";
  // The field's second row, below the description's one row.
  const Rect second_row{{field.min.x, first_row->max.y + 1},
                        {field.max.x - 8, first_row->max.y + first_row->height() - 1}};
  ASSERT_LT(second_row.max.y, field.max.y);

  window_->key("alt+1");
  ASSERT_TRUE(window_->move_and_wait(add.center(), add));
  const RgbImage unselected = window_->last().value_or(RgbImage{});
  // The row is selected first (the details pane shows it), as a person's first click does: on
  // a busy machine a double click on a row not yet selected can be taken as two single ones.
  window_->click(row);
  ASSERT_TRUE(window_->capture_until([&](const RgbImage& image) {
    return testing::area_differs(image, unselected, pane);
  })) << "the row's task is not in the details pane";
  const RgbImage plain = window_->last().value_or(RgbImage{});
  ASSERT_TRUE(window_->double_click_until(row, testing::showing_modal_over(plain))) << "the row opened no editor";
  // The modal's first frames may still be taking their size: wait until the description stands
  // on its one row where the layout puts it.
  const bool settled = window_->capture_until([&](const RgbImage& image) {
    return testing::drawn_columns(image, *first_row) && !testing::drawn_columns(image, second_row);
  });
  if (!settled)
    testing::write_png_rgb(testing::screen_artifact("description-opened.png"), window_->last().value_or(RgbImage{}));
  ASSERT_TRUE(settled) << "the description is not on its one row, or its second row is not empty";

  // A click below the text puts the caret at its end.
  window_->click({field.max.x - 6, field.max.y - 3});
  window_->type(kParagraph);
  // Words on the second row, wider than a caret: the paragraph went on there.
  const bool wrapped = window_->capture_until(
      [&](const RgbImage& image) {
        const auto columns = testing::drawn_columns(image, second_row);
        return columns && columns->second - columns->first > 40;
      },
      std::chrono::seconds(30));
  if (!wrapped && window_->last())
    testing::write_png_rgb(testing::screen_artifact("description-not-wrapped.png"), *window_->last());
  EXPECT_TRUE(wrapped) << "the typed paragraph did not go on in the field's second row";

  window_->key("ctrl+Return");
  EXPECT_TRUE(planner::testing::eventually([&] { return owner_description() == kDescription + kParagraph; }))
      << "the owner holds " << owner_description().value_or("no such task");
  EXPECT_TRUE(window_->close_saved_editor(plain)) << "the editor stayed open";
}

}  // namespace
}  // namespace planner::workspace
