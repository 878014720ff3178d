/*
 * Draws the sidebar frame by frame with simulated pointer and keyboard input, then checks the
 * labels the frame left in the accessibility list and the changes made to the app's state. A test
 * sets up the plan or the view, draws a frame so that widgets have places, clicks or drags by
 * label, and draws again before it looks for changed rows. The fixture's app, edits and frames
 * share one UI state, which is how a click reaches the plan. Further down, plain functions are
 * tested without drawing, and the reorder row is tested apart from the sidebar.
 */
#include "workspace/sidebar/sidebar.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "model/navigation/features.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/search_field_name.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/sidebar/footer_popups.h"
#include "workspace/sidebar/nav_reorder_row.h"
#include "workspace/sidebar/navigation_drag.h"
#include "workspace/sidebar/sidebar_footer.h"
#include "workspace/widgets/drag_drop.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/testing/widget_frames.h"
#include "workspace/widgets/text/text_field.h"

namespace planner::workspace {
namespace {

using testing::FrameBody;
using testing::WidgetFrames;

constexpr float kSidebarWidth = 240;
const NavigationEntry kToday = NavigationEntry::of_item(NavigationItem::Today);
const NavigationEntry kBoard = NavigationEntry::of_item(NavigationItem::Board);

// Without a parent the project is top-level, the kind the sidebar lists.
Project project(RecordId id, std::string name, std::optional<RecordId> parent = std::nullopt) {
  Project p;
  p.id = id;
  p.name = std::move(name);
  p.parent = parent;
  return p;
}

// The title follows from the id: id 10 gives "Task 10".
Task tagged_task(RecordId id, std::string tag) {
  Task task;
  task.id = id;
  task.title = "Task " + std::to_string(id);
  task.tags = {std::move(tag)};
  return task;
}

// The sidebar of an app without an owner (its edits stay in the visible plan), drawn in a
// column as wide as the sidebar of a 1366-point window.
class SidebarTest : public ::testing::Test {
 protected:
  // The frames must draw with the app's own UI state, since the lookups below read app_.ui. The
  // date is fixed so that results don't depend on the clock. Work (3) stands before Home (1),
  // which neither an order by id nor one by name would give; Garden is a child of Home.
  SidebarTest() {
    frames_.use_state(app_.ui);
    app_.today = Date::ymd(2025, 3, 14);
    app_.model.projects = {project(3, "Work"), project(1, "Home"), project(2, "Garden", 1)};
    app_.model.tasks = {tagged_task(10, "errand")};
  }

  // The app's state is read when the frame is drawn, not when the body is made, so a test can
  // change sidebar_expanded or the plan between frames and use the same body.
  FrameBody body() {
    return [this](GuiContext& context, Ui& ui) {
      (void)fixed_width_column(ui, kSidebarWidth, 0,
                               [&](Ui& column) { show_sidebar(edits_, context, column, true, app_.sidebar_expanded); });
    };
  }
  void frame() { frames_.frame(body()); }
  // Finds a widget by its visible label as last drawn, or null. After a change of state, draw a
  // frame before asking, or the answer describes the old one.
  const AccessEntry* entry(std::string_view label) const { return app_.ui.accessibility.find_label(label); }
  bool listed(std::string_view label) const { return entry(label) != nullptr; }
  // A missing label fails the test without stopping it; the empty rectangle stands in, so a click
  // that follows lands at the origin and later failures may only be a result of this one.
  Rect rect(std::string_view label) const {
    const AccessEntry* found = entry(label);
    EXPECT_TRUE(found) << label;
    return found ? found->rect : Rect{};
  }
  // A click on the widget as the last frame laid it out.
  void click(std::string_view label) { frames_.click(rect(label).center(), body()); }
  // Presses at `from`, moves past the drag threshold, then to `to`, and releases there.
  void drag(Vec2 from, Vec2 to) {
    // The press has to come first and at the source, as it decides what is dragged. The move of 8
    // points turns the press into a drag before the pointer goes to the target.
    frames_.press(from, body());
    frames_.move_to({from.x, from.y + 8}, body());
    frames_.move_to(to, body());
    frames_.move_to(to, body());
    frames_.release(body());
  }
  // The handle in front of an edit-mode row, whose switch carries the label.
  Vec2 handle_of(std::string_view label) const {
    // Valid only after a frame in edit mode: the handle has no label of its own, so its place is
    // worked out from the switch's rectangle and the item spacing.
    return nav_handle_before(rect(label), app_.ui.styles.current().spacing.item_spacing.x).center();
  }
  // The normalized list, because the stored one can be empty while the plan keeps its default
  // order.
  std::vector<NavigationEntry> order() const { return app_.model.navigation_order.normalized_entries(); }

  // Members are built in this order: the language is set before anything is drawn, and the edits
  // come after the app they refer to.
  LanguageScope english_{Language::English};
  WidgetFrames frames_{{1366, 768}};
  WorkspaceApp app_;
  WorkspaceEdits edits_{app_};
};

TEST_F(SidebarTest, ExpandedListShowsItemsSectionsAndFooter) {
  frame();
  for (const char* label :
       {"Today",    "Inbox",       "Someday", "Upcoming",       "Calendar",  "Board",           "Matrix",
        "Projects", "New project", "Tags",    "errand",         "Reminders", "Color theme",     "Archive",
        "Trash",    "Settings",    "Focus",   "Search  Ctrl+F", "Edit menu", "Collapse sidebar"})
    EXPECT_TRUE(listed(label)) << label;
  // Only top-level projects, in the plan's stored order.
  EXPECT_TRUE(listed("Work"));
  EXPECT_TRUE(listed("Home"));
  EXPECT_FALSE(listed("Garden"));
  // The stored order puts id 3 before id 1.
  EXPECT_LT(rect("Work").min.y, rect("Home").min.y);
  EXPECT_TRUE(entry("Today")->selected);
  EXPECT_FALSE(entry("Inbox")->selected);
  // The footer runs along the bottom: Focus first, Settings last.
  EXPECT_LT(rect("Focus").min.x, rect("Reminders").min.x);
  EXPECT_LT(rect("Trash").min.x, rect("Settings").min.x);
  // The gap of more than 50 points shows that the footer is held at the bottom and does not simply
  // follow the list; equal tops show that it is one row.
  EXPECT_GT(rect("Settings").min.y, rect("Tags").max.y + 50);
  EXPECT_EQ(rect("Settings").min.y, rect("Focus").min.y);
}

// Hiding a section takes its header, its rows and the "New project" button with it, while plain
// items such as Today stay.
TEST_F(SidebarTest, HiddenSectionsShowNothingOfThemselves) {
  app_.model.navigation_order.hidden_sections = {NavigationEntry::projects(), NavigationEntry::tags()};
  frame();
  for (const char* label : {"Projects", "New project", "Work", "Home", "Tags", "errand"})
    EXPECT_FALSE(listed(label)) << label;
  EXPECT_TRUE(listed("Today"));
}

// The rows under Tags come from the tasks' tags, so clearing the tasks removes "errand"; the
// header does not depend on them.
TEST_F(SidebarTest, TagsHeaderStaysWithoutTaggedTasks) {
  app_.model.tasks.clear();
  frame();
  EXPECT_TRUE(listed("Tags"));
  EXPECT_FALSE(listed("errand"));
}

// The open view is a project, then a tag, whose own row disappears with the collapse: the view
// must survive that. "New project" belongs to the header and stays when the rows are folded away.
TEST_F(SidebarTest, SectionHeaderCollapsesWithoutChangingTheView) {
  app_.view = View::project_view(1);
  frame();
  click("Projects");
  EXPECT_TRUE(app_.model.collapsed_navigation.contains(NavigationGroup::Projects));
  EXPECT_EQ(app_.view, View::project_view(1));
  // The click changed the plan; the rows are gone from the list only once another frame is drawn.
  frame();
  EXPECT_FALSE(listed("Home"));
  EXPECT_TRUE(listed("New project"));

  app_.view = View::tag_view("errand");
  frame();
  click("Tags");
  EXPECT_TRUE(app_.model.collapsed_navigation.contains(NavigationGroup::Tags));
  EXPECT_EQ(app_.view, View::tag_view("errand"));
}

TEST_F(SidebarTest, NewProjectOpensAnEmptyNameDialog) {
  frame();
  click("New project");
  ASSERT_TRUE(app_.name_dialog);
  // The kind is a new project and both remaining fields are empty, so nothing is left over from an
  // earlier dialog.
  EXPECT_EQ(*app_.name_dialog, (NameDialog{NameDialog::NewProject{}, {}, {}}));
}

// Board's switch turns off the app feature itself, where Inbox's switch below adds to
// hidden_items. In edit mode the entry must stay listed, unselected, or it could not be switched
// on again.
TEST_F(SidebarTest, FeatureSwitchedOffInEditModeLeavesNormalModeAtOnce) {
  app_.menu.editing = true;
  frame();
  EXPECT_FALSE(listed("Search  Ctrl+F"));
  click("Board");
  EXPECT_FALSE(feature_enabled(app_.model, AppFeature::Board));
  frame();
  ASSERT_TRUE(listed("Board"));
  EXPECT_FALSE(entry("Board")->selected);

  app_.menu.editing = false;
  frame();
  EXPECT_FALSE(listed("Board"));
}

// An item without a feature switch is hidden through the navigation order. It stays in the edit
// list for the same reason as Board and leaves the normal list.
TEST_F(SidebarTest, HiddenInboxStaysListedInEditMode) {
  app_.menu.editing = true;
  frame();
  click("Inbox");
  EXPECT_TRUE(app_.model.navigation_order.hidden_items.contains(NavigationItem::Inbox));
  frame();
  EXPECT_TRUE(listed("Inbox"));
  app_.menu.editing = false;
  frame();
  EXPECT_FALSE(listed("Inbox"));
}

// Board is dropped on Today. At 0.25 of the row's height it goes before, giving Board, Today,
// Inbox; at 0.75 it goes after, giving Today, Board, Inbox.
TEST_F(SidebarTest, DropPlacesBeforeOrAfterByTheHalfOfTheRow) {
  struct Case {
    const char* name;
    float at;  // where in the Today row, 0 its top, 1 its bottom
    NavigationEntry first;
    NavigationEntry second;
  };
  const NavigationEntry inbox = NavigationEntry::of_item(NavigationItem::Inbox);
  for (const Case& c :
       {Case{"upper half: before", 0.25f, kBoard, kToday}, Case{"lower half: after", 0.75f, kToday, kBoard}}) {
    SCOPED_TRACE(c.name);
    // The previous case's drop is still in the plan, so the default order is restored before the
    // next one.
    app_.model.navigation_order = {};
    app_.menu.editing = true;
    frame();
    const Rect today = rect("Today");
    drag(handle_of("Board"), {today.center().x, today.min.y + c.at * today.height()});
    const std::vector<NavigationEntry> entries = order();
    EXPECT_EQ(entries[0], c.first);
    EXPECT_EQ(entries[1], c.second);
    EXPECT_EQ(entries[2], inbox);
    // The drag is reached through static calls, not through the fixture, so one left active would
    // carry over into the next case.
    EXPECT_FALSE(DragAndDrop::active());
  }
}

TEST_F(SidebarTest, DropOnItselfChangesNothing) {
  app_.menu.editing = true;
  frame();
  const std::vector<NavigationEntry> before = order();
  const Vec2 handle = handle_of("Board");
  drag(handle, {handle.x + 40, handle.y + 4});
  EXPECT_EQ(order(), before);
  // Not even the default order may be written out: the stored list stays empty.
  EXPECT_TRUE(app_.model.navigation_order.entries.empty());
}

// The pointer ends in the upper half of where Today's row was, a place that would put Board first
// in edit mode. The drag is confirmed as running before edit mode ends, or the test would pass
// without testing anything.
TEST_F(SidebarTest, LeavingEditModeDuringADragMovesNothing) {
  app_.menu.editing = true;
  frame();
  const std::vector<NavigationEntry> before = order();
  const Rect today = rect("Today");
  frames_.press(handle_of("Board"), body());
  frames_.move_to({today.center().x, today.min.y + 20}, body());
  ASSERT_TRUE(DragAndDrop::peek<NavigationDrag>());
  app_.menu.editing = false;
  frames_.move_to({today.center().x, today.min.y + 2}, body());
  frames_.release(body());
  EXPECT_EQ(order(), before);
}

TEST_F(SidebarTest, EditMenuInTheRailOpensTheExpandedSidebarInEditMode) {
  app_.sidebar_expanded = false;
  frame();
  click("Edit menu");
  EXPECT_TRUE(app_.menu.editing);
  // The click only sets edit mode. This frame, still begun as the rail, expands the sidebar; the
  // next one draws the expanded list with its "Done" button.
  frame();
  EXPECT_TRUE(app_.sidebar_expanded);
  frame();
  EXPECT_TRUE(listed("Done"));
  ASSERT_TRUE(listed("Board"));
  // The label is the same in both modes, so the role tells the edit switch from the ordinary row.
  EXPECT_EQ(entry("Board")->role, AccessRole::CheckBox);

  click("Collapse sidebar");
  EXPECT_FALSE(app_.sidebar_expanded);
  EXPECT_FALSE(app_.menu.editing);
}

TEST_F(SidebarTest, RailShowsIconButtonsWithLabelsAsTooltips) {
  app_.sidebar_expanded = false;
  frame();
  for (const char* label : {"Expand sidebar", "Edit menu", "Search (Ctrl+F)", "Today", "Inbox", "Projects",
                            "New project", "Tags", "Reminders", "Settings"})
    EXPECT_TRUE(listed(label)) << label;
  // Narrow enough for an icon alone, though the column offered is 240 points wide.
  EXPECT_LT(rect("Today").width(), 31);
  click("Inbox");
  EXPECT_EQ(app_.view.kind(), ViewKind::Inbox);
  click("Expand sidebar");
  EXPECT_TRUE(app_.sidebar_expanded);
}

TEST_F(SidebarTest, SearchFieldSwitchesToSearchWhenTypedInOrFocused) {
  frame();
  frames_.click(rect("Search  Ctrl+F").center(), body());
  EXPECT_EQ(app_.view.kind(), ViewKind::Search);
  EXPECT_TRUE(app_.search_text.empty());

  // The view is set back by hand while the field keeps the focus from the click, so the queued
  // character reaches it in the next frame. Focus alone switched the view with empty text; here
  // typing does.
  app_.view = ViewKind::Today;
  ImGui::GetIO().AddInputCharacter('m');
  frame();
  EXPECT_EQ(app_.view.kind(), ViewKind::Search);
  EXPECT_EQ(app_.search_text, "m");
}

TEST_F(SidebarTest, RailSearchButtonSwitchesAndAsksTheFieldForFocus) {
  app_.sidebar_expanded = false;
  frame();
  click("Search (Ctrl+F)");
  EXPECT_EQ(app_.view.kind(), ViewKind::Search);
  // The rail has no field to focus, so the button leaves a request with the id made from the
  // field's name.
  EXPECT_EQ(app_.ui.focus_request, text_field_id(kSearchFieldName));
}

TEST_F(SidebarTest, SearchFeatureOffDrawsNeitherFieldNorButton) {
  app_.model.set_feature_enabled(AppFeature::Search, false);
  frame();
  EXPECT_FALSE(listed("Search  Ctrl+F"));
  app_.sidebar_expanded = false;
  frame();
  EXPECT_FALSE(listed("Search (Ctrl+F)"));
}

TEST_F(SidebarTest, FooterWithoutTheFocusFeatureStartsWithReminders) {
  app_.model.set_feature_enabled(AppFeature::FocusTimer, false);
  for (const bool expanded : {true, false}) {
    app_.sidebar_expanded = expanded;
    frame();
    EXPECT_FALSE(listed("Focus"));
    const Rect reminders = rect("Reminders");
    const Rect theme = rect("Color theme");
    // The footer is a row when expanded and a column in the rail, so "first" means further left in
    // one and higher in the other.
    EXPECT_TRUE(expanded ? reminders.min.x < theme.min.x : reminders.min.y < theme.min.y);
  }
}

TEST_F(SidebarTest, RunningTimerShowsItsTimeOnlyInTheRow) {
  // A set deadline makes the timer count as running, but the text comes from remaining_seconds:
  // 185 is 3 × 60 + 5, shown as "03:05", not the 25 minutes to the deadline. The time is also the
  // button's label, so the click looks for it.
  app_.focus_deadline = Clock::now() + std::chrono::minutes(25);
  app_.focus_timer.remaining_seconds = 185;
  frame();
  EXPECT_TRUE(listed("03:05"));
  click("03:05");
  EXPECT_EQ(app_.view.kind(), ViewKind::Timer);
  app_.sidebar_expanded = false;
  frame();
  EXPECT_FALSE(listed("03:05"));
  EXPECT_TRUE(entry("Focus")->selected);
}

TEST_F(SidebarTest, SettingsInSettingsChangesNothing) {
  app_.view = ViewKind::Settings;
  app_.selected_task = 10;
  frame();
  click("Settings");
  EXPECT_EQ(app_.view.kind(), ViewKind::Settings);
  // The view is Settings whether or not a switch took place; the kept selection shows that nothing
  // else was reset.
  EXPECT_EQ(app_.selected_task, RecordId{10});
}

TEST_F(SidebarTest, ThemePopupListsTheThemesUntranslatedAndChoosingClosesIt) {
  // Takes over from the fixture's English for this test: the button is found by its translated
  // label, the themes by names that stay the same.
  const LanguageScope russian(Language::Russian);
  frame();
  click("Цветовая тема");
  frame();
  for (const char* name :
       {"Nord", "Dracula", "Catppuccin Mocha", "Catppuccin Latte", "Tokyo Night", "Gruvbox Dark", "Solarized Light"})
    EXPECT_TRUE(listed(name)) << name;
  EXPECT_TRUE(entry("Nord")->selected);

  // Nord is already chosen, so this shows that picking the current theme closes the popup too;
  // Dracula then shows a real change. An open_popup of 0 means none is open.
  click("Nord");
  EXPECT_EQ(app_.ui.open_popup, 0u);
  EXPECT_EQ(app_.model.appearance, Appearance::Nord);

  click("Цветовая тема");
  frame();
  click("Dracula");
  EXPECT_EQ(app_.ui.open_popup, 0u);
  EXPECT_EQ(app_.model.appearance, Appearance::Dracula);
}

TEST_F(SidebarTest, RemindersPopupWithoutRemindersSaysSo) {
  frame();
  click("Reminders");
  frame();
  EXPECT_TRUE(listed("No reminders yet"));

  Reminder reminder;
  reminder.title = "Call back";
  reminder.at = {app_.today, TimeOfDay::hms(9, 30)};
  // The popup stays open while the plan changes, and the next frame lists the new reminder without
  // a second click.
  app_.model.reminders = {reminder};
  frame();
  EXPECT_FALSE(listed("No reminders yet"));
  EXPECT_TRUE(listed("Call back"));
  EXPECT_TRUE(listed(reminder_when_text(app_.today, reminder)));
}

TEST(SidebarLogicTest, DropSideByTheRowsHalvesWithinTheClip) {
  const Rect row{{0, 100}, {200, 134}};
  const Rect clip{{0, 0}, {200, 500}};
  struct Case {
    float y;
    std::optional<bool> after;
  };
  // The row spans 100 to 134, so its middle is 117: 116.9 is before, 117 already after. The slack
  // of 0.5 widens the row to 99.5 and 134.5, which takes in 99.6 and 134.4 but not 99 or 135,
  // where there is no side at all.
  for (const Case& c : {Case{99.6f, false}, Case{100, false}, Case{116.9f, false}, Case{117, true}, Case{134.4f, true},
                        Case{99, std::nullopt}, Case{135, std::nullopt}}) {
    SCOPED_TRACE(c.y);
    EXPECT_EQ(navigation_drop_side(row, 0.5f, clip, {50, c.y}), c.after);
  }
  // Outside the clip rectangle (scrolled away) the row takes no drop.
  EXPECT_EQ(navigation_drop_side(row, 0.5f, Rect{{0, 0}, {200, 110}}, {50, 120}), std::nullopt);
}

TEST(SidebarLogicTest, FocusRemainingTimeHasTwoDigitsAtLeast) {
  EXPECT_EQ(focus_remaining_text(25 * 60), "25:00");
  EXPECT_EQ(focus_remaining_text(3 * 60 + 5), "03:05");
  // Minutes are not carried into hours: 7380 seconds stay 123 minutes.
  EXPECT_EQ(focus_remaining_text(123 * 60), "123:00");
  EXPECT_EQ(focus_remaining_text(0), "00:00");
}

// "early" and "late" share the minute 9:00 and differ only by 5 and 40 seconds, so comparing
// minutes alone would leave them in input order. The two ties at 8:00 must keep theirs.
TEST(SidebarLogicTest, RemindersLatestFirstBySecondsAndStable) {
  const Date day = Date::ymd(2025, 3, 14);
  auto reminder = [&](std::string title, TimeOfDay time) {
    Reminder r;
    r.title = std::move(title);
    r.at = {day, time};
    return r;
  };
  const std::vector<Reminder> reminders{
      reminder("early", TimeOfDay::hms(9, 0, 5)), reminder("late", TimeOfDay::hms(9, 0, 40)),
      reminder("tie a", TimeOfDay::hms(8, 0)), reminder("tie b", TimeOfDay::hms(8, 0))};
  std::vector<std::string> titles;
  // The result holds pointers to the reminders, so the vector has to outlive it.
  for (const Reminder* r : reminders_latest_first(reminders)) titles.push_back(r->title);
  EXPECT_EQ(titles, (std::vector<std::string>{"late", "early", "tie a", "tie b"}));
}

// The reorder row alone, as the rail draws it: the icon button is both switch and handle.
class ReorderRowTest : public ::testing::Test {
 protected:
  // The row works on shown_ directly, so a test reads the outcome of a click there. As an icon
  // button its label names the action, "Hide Board" or "Show Board"; as a switch it is plain
  // "Board".
  FrameBody body(bool as_switch) {
    return [this, as_switch](GuiContext&, Ui& ui) {
      set_cursor(ui, {100, 100});
      (void)fixed_width_column(ui, 200, 0, [&](Ui& column) {
        (void)nav_reorder_row(column, false, as_switch, "Board", shown_, Icon::Board, kBoard);
      });
    };
  }

  LanguageScope english_{Language::English};
  WidgetFrames frames_{{800, 600}};
  bool shown_ = true;
};

TEST_F(ReorderRowTest, ClickFlipsVisibilityWithoutADrag) {
  frames_.frame(body(false));
  const Rect button = frames_.state().accessibility.find_label("Hide Board")->rect;
  frames_.click(button.center(), body(false));
  EXPECT_FALSE(shown_);
  EXPECT_FALSE(DragAndDrop::active());
  frames_.frame(body(false));
  EXPECT_TRUE(frames_.state().accessibility.find_label("Show Board"));
}

TEST_F(ReorderRowTest, PressAndMoveDragsTheEntryAndKeepsVisibility) {
  for (const bool as_switch : {false, true}) {
    SCOPED_TRACE(as_switch);
    // Set again for each form, so that a flip in the first pass cannot affect the second.
    shown_ = true;
    frames_.frame(body(as_switch));
    const Rect control = frames_.state().accessibility.find_label(as_switch ? "Board" : "Hide Board")->rect;
    const Vec2 at = control.center();
    frames_.press(at, body(as_switch));
    frames_.move_to({at.x + 12, at.y + 12}, body(as_switch));
    frames_.move_to({at.x + 30, at.y + 30}, body(as_switch));
    // The entry can be read only while the button is held; the release below ends the drag. It
    // must not count as a click as well, or every reordering would also hide the entry.
    const std::optional<NavigationDrag> drag = DragAndDrop::peek<NavigationDrag>();
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->entry, kBoard);
    frames_.release(body(as_switch));
    EXPECT_TRUE(shown_);
  }
}

}  // namespace
}  // namespace planner::workspace
