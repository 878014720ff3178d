/*
 * Checks the bottom bar and the menu sheet by drawing them in test frames and clicking controls
 * found by label. The frames, the edits and the assertions share one WorkspaceApp, so a test sets
 * state on it, draws, clicks and reads the result back from it. Positions come from the
 * accessibility entries of an earlier frame, so a frame has to be drawn before the first click and
 * again after a change that brings in new controls. The width and pin rules are checked directly,
 * without drawing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/frame/mobile/bottom_bar.h"
#include "workspace/frame/mobile/mobile_menu.h"
#include "workspace/frame/mobile/mobile_pins.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/widgets/testing/widget_frames.h"

namespace planner::workspace {
namespace {

using testing::FrameBody;
using testing::WidgetFrames;
using Pins = std::pair<NavigationItem, NavigationItem>;

TEST(MobileBarTest, ButtonsShareTheRoomLessThreeGaps) {
  EXPECT_FLOAT_EQ(mobile_bar_button_width(494), 120.5f);
  // The three gaps alone need 12 points, so 8 would give a negative width without the lower limit.
  EXPECT_FLOAT_EQ(mobile_bar_button_width(8), 0);
}

TEST(MobilePinsTest, HiddenFeaturesAreReplacedForTheBarOnly) {
  using enum NavigationItem;
  // `stored` is empty for a plan whose pins were never set; `shown` is the pair expected in the
  // bar once the features in `hidden` are off.
  struct Case {
    std::optional<Pins> stored;
    std::vector<AppFeature> hidden;
    Pins shown;
  };
  // The third and fourth rows are the ones where putting Inbox in for each hidden pin would repeat
  // it: in one the second pin is Inbox already, in the other both pins are hidden.
  const std::vector<Case> cases{
      {std::nullopt, {}, {Inbox, Calendar}},
      {std::nullopt, {AppFeature::Calendar}, {Inbox, Today}},
      {Pins{Board, Inbox}, {AppFeature::Board}, {Today, Inbox}},
      {Pins{Calendar, Board}, {AppFeature::Calendar, AppFeature::Board}, {Inbox, Today}},
      {Pins{Habits, Someday}, {AppFeature::Habits}, {Inbox, Someday}},
      {Pins{Someday, Matrix}, {AppFeature::Matrix}, {Someday, Inbox}},
  };
  for (const Case& c : cases) {
    Plan plan;
    plan.navigation_order.mobile_pins = c.stored;
    for (const AppFeature feature : c.hidden) plan.set_feature_enabled(feature, false);
    EXPECT_EQ(effective_mobile_pins(plan), c.shown);
    // The replacement must not reach the plan, or enabling the feature again would not bring the
    // chosen pin back.
    EXPECT_EQ(plan.navigation_order.mobile_pins, c.stored);
  }
}

// The bar and the sheet's body of an app without an owner, at 510 points wide.
class MobileTest : public ::testing::Test {
 protected:
  MobileTest() {
    // The frames draw with the app's own interface state, which is why entry() can find the drawn
    // controls in app_.ui.
    frames_.use_state(app_.ui);
    app_.today = Date::ymd(2025, 3, 14);
    app_.planner.selected_day = app_.today;
    app_.view = ViewKind::Inbox;
    Project home;
    home.id = 1;
    home.name = "Home";
    app_.model.projects = {home};
  }

  // The body reads app_ each time it runs, so state set between two frames shows in the next one.
  FrameBody bar() {
    return [this](GuiContext& context, Ui& ui) { show_mobile_bottom_bar(edits_, context, ui, true); };
  }
  FrameBody menu() {
    return [this](GuiContext& context, Ui& ui) { show_mobile_menu(edits_, context, ui, {482, 472}); };
  }
  const AccessEntry* entry(std::string_view label) const { return app_.ui.accessibility.find_label(label); }
  // Clicks the centre of the rectangle last recorded for `label`. A failed ASSERT here leaves only
  // this helper; the calling test goes on to its next line.
  void click(std::string_view label, const FrameBody& body) {
    const AccessEntry* found = entry(label);
    ASSERT_TRUE(found) << label;
    frames_.click(found->rect.center(), body);
  }

  // The tests find controls by their English labels, so the language must be set before anything
  // is drawn.
  LanguageScope english_{Language::English};
  WidgetFrames frames_{{510, 500}};
  WorkspaceApp app_;
  // Declared after app_, which it is built from; members are constructed in the order of
  // declaration.
  WorkspaceEdits edits_{app_};
};

TEST_F(MobileTest, BarShowsMenuTheDefaultPinsAndAddTask) {
  frames_.frame(bar());
  // Four equal buttons 4 points apart, in this order.
  std::optional<Rect> last;
  for (const char* label : {"Menu", "Inbox", "Calendar", "Add task"}) {
    ASSERT_TRUE(entry(label)) << label;
    const Rect rect = entry(label)->rect;
    if (last) {
      EXPECT_FLOAT_EQ(rect.min.x - last->max.x, 4) << label;
      EXPECT_FLOAT_EQ(rect.width(), last->width()) << label;
    }
    last = rect;
  }
  EXPECT_TRUE(entry("Inbox")->selected);
  click("Calendar", bar());
  EXPECT_EQ(app_.view.kind(), ViewKind::Calendar);
  // Set by hand, so the last check proves that Menu itself turns editing off.
  app_.menu.editing = true;
  click("Menu", bar());
  EXPECT_EQ(app_.menu.sheet, MenuSheet::Sections);
  EXPECT_FALSE(app_.menu.editing);
}

TEST_F(MobileTest, AddTaskOpensTheEditorOutsideThePlanner) {
  frames_.frame(bar());
  click("Add task", bar());
  ASSERT_TRUE(app_.editor);
  EXPECT_FALSE(app_.editing_task);

  app_.editor.reset();
  app_.view = ViewKind::Planner;
  frames_.frame(bar());
  click("Add task", bar());
  // In the planner the click goes to open_planner_entry, which leaves the task editor closed.
  EXPECT_FALSE(app_.editor);
}

TEST_F(MobileTest, MenuClosesOnAViewChangeOrADialogNotOnASectionToggle) {
  frames_.resize({510, 900});  // the whole list in view
  app_.menu.sheet = MenuSheet::Sections;
  frames_.frame(menu());
  for (const char* label :
       {"Search", "Settings", "Today", "Projects", "Home", "Focus", "Archive", "Trash", "Edit bottom bar", "Edit menu"})
    EXPECT_TRUE(entry(label)) << label;

  // A section's header only folds its entries: the view stays and no dialog opens, so neither
  // reason to close the sheet applies.
  click("Projects", menu());
  EXPECT_EQ(app_.menu.sheet, MenuSheet::Sections);
  EXPECT_TRUE(app_.model.collapsed_navigation.contains(NavigationGroup::Projects));

  click("Today", menu());
  EXPECT_EQ(app_.view.kind(), ViewKind::Today);
  EXPECT_EQ(app_.menu.sheet, MenuSheet::Closed);

  // The click on Today closed the sheet, so it is opened and drawn again before the next one.
  app_.menu.sheet = MenuSheet::Sections;
  frames_.frame(menu());
  click("New project", menu());
  EXPECT_TRUE(app_.name_dialog);
  EXPECT_EQ(app_.menu.sheet, MenuSheet::Closed);

  // Settings closes the sheet even while it is the current view.
  app_.name_dialog.reset();
  // With Settings already current the view compares equal after the click, so only the close in
  // place_row can satisfy the check below.
  app_.view = ViewKind::Settings;
  app_.menu.sheet = MenuSheet::Sections;
  frames_.frame(menu());
  click("Settings", menu());
  EXPECT_EQ(app_.menu.sheet, MenuSheet::Closed);
}

TEST_F(MobileTest, EditModeShowsOnlyTheEditableListAndTheEditorLeavesIt) {
  app_.menu.sheet = MenuSheet::Sections;
  app_.menu.editing = true;
  frames_.frame(menu());
  // Home is the fixture's project; its absence shows that projects are left out of the list while
  // it is edited.
  for (const char* label : {"Search", "Settings", "Archive", "Trash", "Home"}) EXPECT_FALSE(entry(label)) << label;
  ASSERT_TRUE(entry("Board"));
  EXPECT_EQ(entry("Board")->role, AccessRole::CheckBox);
  click("Edit bottom bar", menu());
  EXPECT_EQ(app_.menu.sheet, MenuSheet::QuickAccessBar);
  EXPECT_FALSE(app_.menu.editing);
}

TEST_F(MobileTest, PinEditorStoresTheChoiceAndSwapsWithTheOtherSlot) {
  app_.menu.sheet = MenuSheet::QuickAccessBar;
  frames_.frame(menu());
  EXPECT_TRUE(entry("First shortcut"));
  EXPECT_TRUE(entry("Second shortcut"));
  // Each drop-down is labelled with its current pin, so Inbox opens the first slot's list. The
  // frame after it draws the choices, which Board then picks from.
  click("Inbox", menu());
  frames_.frame(menu());
  click("Board", menu());
  EXPECT_EQ(app_.model.navigation_order.mobile_pins, (Pins{NavigationItem::Board, NavigationItem::Calendar}));

  // The first slot offered Calendar, the second's item: the two change places.
  frames_.frame(menu());
  click("Board", menu());
  frames_.frame(menu());
  // Calendar is now on screen twice, as the second slot's current pin and as a choice in the open
  // list. A search by label alone could find the wrong one, so the role decides.
  const std::optional<Rect> calendar_choice = [&]() -> std::optional<Rect> {
    for (const AccessEntry& e : app_.ui.accessibility.entries())
      if (e.label == "Calendar" && e.role == AccessRole::Selectable) return e.rect;
    return std::nullopt;
  }();
  ASSERT_TRUE(calendar_choice);
  frames_.click(calendar_choice->center(), menu());
  EXPECT_EQ(app_.model.navigation_order.mobile_pins, (Pins{NavigationItem::Calendar, NavigationItem::Board}));

  frames_.frame(menu());
  click("Done", menu());
  EXPECT_EQ(app_.menu.sheet, MenuSheet::Sections);
}

}  // namespace
}  // namespace planner::workspace
