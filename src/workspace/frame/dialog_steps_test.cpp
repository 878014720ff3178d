// The dialogs the frame runs, in a window without an owner (an edit stays in the visible
// plan and counts as saved, as in screenshot mode). Saves against a real owner are in
// dialog_saves_test.cpp.

#include "workspace/frame/dialog_steps.h"

#include <gtest/gtest.h>

#include <limits>

#include "workspace/components/name_dialog.h"
#include "workspace/components/search_field_name.h"
#include "workspace/dialogs/confirmations.h"
#include "workspace/editor/editor_chrome.h"
#include "workspace/frame/app_frame.h"
#include "workspace/frame/testing/frame_driver.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/widgets/keyboard_focus.h"
#include "workspace/widgets/text/text_field.h"

namespace planner::workspace {
namespace {

// A point near the window's top-left corner, beside the dialogs the tests open. A dialog that
// closed on an outside click would close on a click here.
constexpr Vec2 kBackdrop{6, 6};

// Each test starts with a fixed day and two items: a task without a date and an event on that day.
// Tests fill a dialog's slot in the application state by hand and let whole frames draw it, so no
// button has to be found first.
class DialogSteps : public ::testing::Test {
 protected:
  DialogSteps() {
    app.today = Date::ymd(2026, 12, 14);
    app.planner.selected_day = app.today;
    task_id = *app.model.add_task("Water plants", std::nullopt, std::nullopt, false);
    event_id = *app.model.add_task("Dentist", std::nullopt, app.today, false);
    // The event flag is set on the stored task after it was added, so the same item goes through
    // the editor as an event.
    app.model.find_task(event_id)->event = true;
  }

  // The driver is built from the application and the frames, so it is declared after both: members
  // are constructed in this order and destroyed in reverse.
  LanguageScope english{Language::English};
  HeadlessFrames frames{1366, 768};
  WorkspaceApp app;
  testing::FrameDriver driver{app, frames};
  RecordId task_id = 0;
  RecordId event_id = 0;
};

// The expected widths follow the window. At 600 the last flag is still off and the width is 600 -
// 72 = 528. One point narrower the flag turns on and 56 is taken off instead: 599 - 56 = 543, held
// to 540, and 500 - 56 = 444. At 40 the difference is negative and the width stays at 1.
TEST_F(DialogSteps, TheEditorsTitleButtonAndWidth) {
  TaskDraft task;
  TaskDraft event;
  event.task.event = true;
  struct Case {
    // A reference, not a copy: both drafts are locals declared above the table and outlive it.
    const TaskDraft& draft;
    bool existing;
    float window;
    EditorChrome chrome;
  };
  const Case cases[] = {
      {task, true, 1366, {"Task", "Save", 540, false}},
      {event, true, 1366, {"Event", "Save", 540, false}},
      {task, false, 600, {"New task", "Create task", 528, false}},
      {event, false, 599, {"New event", "Create event", 540, true}},
      {task, false, 500, {"New task", "Create task", 444, true}},
      {task, false, 40, {"New task", "Create task", 1, true}},
  };
  for (const Case& c : cases) EXPECT_EQ(editor_chrome(c.draft, c.existing, c.window), c.chrome) << c.window;
}

TEST_F(DialogSteps, TheEditorShowsItsTitleOverDisabledRegionsAndEscapeClosesItUnlessAPopupIsOpen) {
  open_task_editor(app, *app.model.find_task(event_id));
  // No frame has run yet: the filled slot alone is enough to disable the window.
  EXPECT_FALSE(window_interactive(app));
  driver.frames(2);
  EXPECT_TRUE(driver.find("Event"));

  // Any id other than 0 counts as an open popup, so none has to be drawn. While one is open,
  // Escape is not taken by the editor.
  app.ui.open_popup = 77;
  driver.key(Key::Escape);
  EXPECT_TRUE(app.editor);
  // Closed by hand, so that the second Escape meets the editor alone.
  app.ui.open_popup = 0;
  driver.key(Key::Escape);
  EXPECT_FALSE(app.editor);
  // The id of the edited task goes together with the draft. Left behind, it would name a task with
  // no editor open.
  EXPECT_FALSE(app.editing_task);
  EXPECT_TRUE(window_interactive(app));

  // The backdrop does not close it.
  open_task_editor(app, *app.model.find_task(task_id));
  driver.frames(2);
  driver.click_at(kBackdrop);
  EXPECT_TRUE(app.editor);
}

TEST_F(DialogSteps, CtrlEnterSavesTheEditorAndAValidationMessageKeepsItOpen) {
  open_task_editor(app, *app.model.find_task(task_id));
  // Text that does not parse as a date makes the save fail in validation, before the plan is
  // touched.
  app.editor->start_text = "not a date";
  driver.frames(2);
  driver.key(Key::Enter, Modifiers::command());
  ASSERT_TRUE(app.editor);
  EXPECT_EQ(app.editor->save_notice.kind, SaveNotice::Kind::Message);
  EXPECT_FALSE(app.editor->save_notice.text.empty());
  // The failed save keeps the task's id, so the next attempt still changes this task and does not
  // create a second one.
  EXPECT_EQ(app.editing_task, task_id);

  // The title field holds the focus and its own copy of the text: it is left before the
  // title is changed from outside.
  release_keyboard_focus();
  // An empty start is valid and means no date, which removes the only obstacle to the save.
  app.editor->start_text.clear();
  app.editor->task.title = "Water the plants";
  driver.key(Key::Enter, Modifiers::command());
  EXPECT_FALSE(app.editor);
  EXPECT_EQ(app.model.find_task(task_id)->title, "Water the plants");
  EXPECT_TRUE(app.undo);
}

TEST_F(DialogSteps, TheNameDialogTrimsAndOpensTheNewProjectOnEnter) {
  // The three spaces trim to an empty name. The description has text, which does not make up for
  // the missing name.
  app.name_dialog = NameDialog{NameDialog::NewProject{}, "   ", "  Weekly review  "};
  driver.frames(3);
  EXPECT_EQ(focused_text_field(), text_field_id(kNameFieldName));  // it took focus itself
  driver.key(Key::Enter);
  ASSERT_TRUE(app.name_dialog) << "a name of spaces cannot be saved";
  EXPECT_TRUE(app.model.projects.empty());

  driver.key(Key::Escape);
  EXPECT_FALSE(app.name_dialog);

  // Both fields carry spaces at each end, so the checks below show that the description is trimmed
  // as well as the name.
  app.name_dialog = NameDialog{NameDialog::NewProject{}, "  Garden  ", "  Weekly review  "};
  driver.frames(3);
  driver.key(Key::Enter);
  EXPECT_FALSE(app.name_dialog);
  ASSERT_EQ(app.model.projects.size(), 1u);
  const Project& project = app.model.projects.front();
  EXPECT_EQ(project.name, "Garden");
  EXPECT_EQ(project.description, "Weekly review");
  // Creating a project also moves the window to it. The id is read from the plan, since the dialog
  // is gone by now.
  EXPECT_EQ(app.view, View::project_view(project.id));
  EXPECT_TRUE(app.undo);
}

// The name dialog's body is 320 wide from its margin: the name field spans it.
TEST_F(DialogSteps, TheNameDialogsBodyIs320Wide) {
  app.name_dialog = NameDialog{NameDialog::NewProject{}, "", ""};
  driver.frames(3);
  const AccessEntry* field = driver.find("Name");
  ASSERT_TRUE(field);
  EXPECT_FLOAT_EQ(field->rect.width(), 320);
}

TEST_F(DialogSteps, EnterInTheDescriptionAddsALine) {
  app.name_dialog = NameDialog{NameDialog::NewProject{}, "Garden", "first"};
  driver.frames(3);
  const AccessEntry* description = nullptr;
  // Found by role and field id instead of by its label, so the entry is the text field itself and
  // not a caption with the same words.
  for (const AccessEntry& entry : app.ui.accessibility.entries())
    if (entry.role == AccessRole::TextField && entry.id == text_field_id("entity-description")) description = &entry;
  ASSERT_TRUE(description);
  // The middle of the field's rectangle. The click moves the focus away from the name field, where
  // Enter would save.
  driver.click_at((description->rect.min + description->rect.max) * 0.5f);
  ASSERT_EQ(focused_text_field(), text_field_id("entity-description"));
  driver.key(Key::Enter);
  driver.frame();
  ASSERT_TRUE(app.name_dialog);
  EXPECT_NE(app.name_dialog->description.find('\n'), std::string::npos);
  // With a valid name in place, a save would have added the project, so the empty list shows that
  // Enter went to the text alone.
  EXPECT_TRUE(app.model.projects.empty());
}

TEST_F(DialogSteps, TheNameDialogRenamesAndOnlyProjectsHaveADescription) {
  const RecordId habit = *app.model.add_habit("Run");
  // The flag asks for a rename of the habit with this id. The description is filled on purpose: a
  // habit has no such field and the dialog must not show one.
  app.name_dialog = NameDialog{NameDialog::Habit{true, habit}, " Run 5 km ", "ignored"};
  driver.frames(3);
  EXPECT_TRUE(driver.find("Rename habit"));
  EXPECT_FALSE(driver.find("Project description"));
  driver.key(Key::Enter);
  EXPECT_FALSE(app.name_dialog);
  EXPECT_EQ(app.model.find_habit(habit)->name, "Run 5 km");
  // Unlike a new project, a rename leaves the view where it was.
  EXPECT_EQ(app.view, View(ViewKind::Today));

  // A habit deleted meanwhile: nothing changes and the dialog closes once saved.
  app.name_dialog = NameDialog{NameDialog::Habit{true, 999}, "Gone", ""};
  // A copy taken before the save, since the id 999 belongs to no habit and the list must come out
  // equal to it.
  const Plan before = app.model;
  driver.frames(2);
  driver.key(Key::Enter);
  EXPECT_FALSE(app.name_dialog);
  EXPECT_EQ(app.model.habits, before.habits);
}

TEST_F(DialogSteps, OutOfIdentifiersTheNameDialogStaysWithTheTextInTheStatusCard) {
  // With the counter at the largest value there is no id left to give out, so adding the column
  // fails although its name is valid.
  app.model.next_id = std::numeric_limits<RecordId>::max();
  app.name_dialog = NameDialog{NameDialog::BoardColumn{}, "Later", ""};
  driver.frames(3);
  driver.key(Key::Enter);
  ASSERT_TRUE(app.name_dialog);
  EXPECT_EQ(app.name_dialog->name, "Later");
  EXPECT_TRUE(app.model.board_columns.empty());
  EXPECT_EQ(app.notice, "No more IDs are available in this plan.");
  // A failed edit must not leave an undo step behind, as there is nothing to take back.
  EXPECT_FALSE(app.undo);
  // One more frame, so that the status card is drawn with the notice that is now set.
  driver.frame();
  EXPECT_TRUE(driver.find("No more IDs are available in this plan."));
}

TEST_F(DialogSteps, EscapeClosesTheNameDialogEvenWithAPopupOpenAndTheBackdropDoesNot) {
  app.name_dialog = NameDialog{NameDialog::NewProject{}, "Garden", ""};
  driver.frames(2);
  driver.click_at(kBackdrop);
  EXPECT_TRUE(app.name_dialog);
  // The opposite of the task editor, which leaves Escape to an open popup: here the dialog closes
  // all the same.
  app.ui.open_popup = 77;
  driver.key(Key::Escape);
  EXPECT_FALSE(app.name_dialog);
  EXPECT_TRUE(app.model.projects.empty());
  // The name field had taken the focus by itself, so it must be given up with the dialog.
  EXPECT_FALSE(widget_has_keyboard_focus(app.ui));
}

TEST_F(DialogSteps, APermanentDeletionCannotBeUndoneAndEscapeOrCancelKeepTheTask) {
  // Put in the trash directly, the state from which a permanent deletion is asked for.
  app.model.find_task(task_id)->trashed = app.today;
  app.purge_candidate = task_id;
  driver.frames(2);
  EXPECT_TRUE(driver.find("Permanently delete this item from the trash?"));
  driver.click_at(kBackdrop);
  EXPECT_TRUE(app.purge_candidate);
  driver.key(Key::Escape);
  EXPECT_FALSE(app.purge_candidate);
  EXPECT_TRUE(app.model.find_task(task_id));

  app.purge_candidate = task_id;
  driver.frames(2);
  ASSERT_TRUE(driver.click("Cancel"));
  EXPECT_FALSE(app.purge_candidate);
  EXPECT_TRUE(app.model.find_task(task_id));

  // An undo step is put in place first, otherwise the last check would pass without proving
  // anything. The kept plan still holds the task, so undoing to it would bring back what was
  // deleted for good.
  app.undo = keep_plan(app.model);
  app.purge_candidate = task_id;
  driver.frames(2);
  ASSERT_TRUE(driver.click("Delete"));
  EXPECT_FALSE(app.purge_candidate);
  EXPECT_FALSE(app.model.find_task(task_id));
  EXPECT_FALSE(app.undo);
}

TEST_F(DialogSteps, ARestoreKeepsThisDevicesScaleAndLanguageAndCanBeUndone) {
  app.model.interface_scale = 120;
  app.model.language = Language::English;
  app.applied_language = Language::English;
  app.timer_task = task_id;
  // The deadline lies far enough ahead not to run out during the test, so only the restore can
  // clear it.
  app.focus_deadline = Clock::now() + std::chrono::minutes(10);  // running, not yet out
  app.focus_timer.remaining_seconds = 3;
  const Plan before = app.model;

  // The backup differs from the current plan in each setting checked below, so a value that was
  // kept can be told from one that was taken over. Its archived task counts too: the text speaks
  // of 2 items.
  Plan backup;
  (void)backup.add_task("From the backup", std::nullopt, std::nullopt, false);
  (void)backup.add_task("Archived", std::nullopt, std::nullopt, false);
  backup.tasks.back().archived = Date::ymd(2026, 1, 2);
  backup.interface_scale = 90;
  backup.language = Language::Russian;
  backup.appearance = Appearance::CatppuccinLatte;
  backup.interface_font = InterfaceFont::LiberationMono;
  backup.timer.work = 50;
  backup.set_feature_enabled(AppFeature::Board, false);
  // The slot gets a copy, and the backup stays available for the comparisons after the restore.
  app.restore_candidate = backup;
  driver.frames(2);
  const AccessEntry* text = driver.find("This backup contains 2 items and will replace your current plan.");
  ASSERT_TRUE(text);
  // The whole text within the dialog's width, on more than one row, none of it cut off.
  EXPECT_LE(text->rect.width(), 320.5f);
  // A single row is about one font size high with its spacing, so more than 1.6 times that size
  // means the text wrapped.
  EXPECT_GT(text->rect.height(), 1.6f * app.ui.styles.current().font(TextStyle::Body).size);
  ASSERT_TRUE(driver.click("Restore"));

  EXPECT_FALSE(app.restore_candidate);
  EXPECT_EQ(app.model.tasks, backup.tasks);
  EXPECT_EQ(app.model.interface_scale, 120);
  EXPECT_EQ(app.model.language, Language::English);
  EXPECT_EQ(app.model.appearance, Appearance::CatppuccinLatte);
  EXPECT_EQ(app.model.interface_font, InterfaceFont::LiberationMono);
  EXPECT_EQ(app.model.timer.work, 50u);
  EXPECT_EQ(app.model.disabled_features, backup.disabled_features);
  EXPECT_FALSE(app.focus_deadline);
  EXPECT_FALSE(app.timer_task);
  // The timer starts afresh from the restored plan's work length: 50 minutes are 3000 seconds, not
  // the 3 that were left before.
  EXPECT_EQ(app.focus_timer.remaining_seconds, 50u * 60);
  EXPECT_EQ(app.focus_timer.phase, TimerPhase::Focus);

  driver.frame();
  driver.key(Key::Z, Modifiers::command());
  // Undo brings back the tasks of the plan that was replaced.
  EXPECT_EQ(app.model.tasks, before.tasks);
}

TEST_F(DialogSteps, ARestoreIsCancelledByEscapeNotByTheBackdrop) {
  // An empty plan still fills the slot, so the dialog opens and its text counts 0 items.
  app.restore_candidate = Plan{};
  EXPECT_EQ(restore_summary(*app.restore_candidate),
            "This backup contains 0 items and will replace your current plan.");
  const Plan before = app.model;
  driver.frames(2);
  driver.click_at(kBackdrop);
  EXPECT_TRUE(app.restore_candidate);
  driver.key(Key::Escape);
  EXPECT_FALSE(app.restore_candidate);
  EXPECT_EQ(app.model, before);
}

TEST_F(DialogSteps, NoShortcutActsWhileADialogOrTheMenuIsOpen) {
  app.view = ViewKind::Inbox;
  app.name_dialog = NameDialog{NameDialog::NewProject{}, "", ""};
  driver.frames(2);
  // Alt+2 would switch to Today, as it does at the end of this test, so a view still on Inbox
  // shows that the key was ignored.
  driver.key(Key::Num2, {.alt = true});
  EXPECT_EQ(app.view, View(ViewKind::Inbox));
  app.name_dialog.reset();

  // Narrow enough for the menu sheet to stay open, unlike the 760 used further down.
  frames.set_display_size(500, 600);
  app.menu.sheet = MenuSheet::Sections;
  driver.frames(2);
  EXPECT_FALSE(window_interactive(app));
  driver.key(Key::Num2, {.alt = true});
  EXPECT_EQ(app.view, View(ViewKind::Inbox));
  driver.key(Key::N, Modifiers::command());
  EXPECT_FALSE(app.editor);

  // At 760 the menu closes and its editing ends; the shortcuts act again.
  app.menu.editing = true;
  frames.set_display_size(760, 600);
  driver.frame();
  EXPECT_EQ(app.menu.sheet, MenuSheet::Closed);
  EXPECT_FALSE(app.menu.editing);
  driver.key(Key::Num2, {.alt = true});
  EXPECT_EQ(app.view, View(ViewKind::Today));
}

TEST_F(DialogSteps, ShortcutsOpenTheEditorSwitchViewsAndFocusTheSearchField) {
  app.view = ViewKind::Today;
  driver.frame();
  driver.key(Key::Space);
  ASSERT_TRUE(app.editor);
  // No task id beside an open editor means that saving creates a new task.
  EXPECT_FALSE(app.editing_task);
  driver.frames(2);
  EXPECT_TRUE(driver.find("New task"));
  driver.key(Key::Escape);
  EXPECT_FALSE(app.editor);

  driver.key(Key::Num1, {.alt = true});
  EXPECT_EQ(app.view, View(ViewKind::Inbox));
  driver.key(Key::F, Modifiers::command());
  EXPECT_EQ(app.view, View(ViewKind::Search));
  // The field takes the focus where it is drawn next.
  driver.frames(2);
  EXPECT_EQ(focused_text_field(), text_field_id(kSearchFieldName));
  EXPECT_EQ(app.view, View(ViewKind::Search));

  // A hidden view gives way to Today.
  app.view = ViewKind::Board;
  // The feature is turned off while its view is showing. The next frame has to notice this and
  // leave the view.
  app.model.set_feature_enabled(AppFeature::Board, false);
  driver.frame();
  EXPECT_EQ(app.view, View(ViewKind::Today));
}

TEST_F(DialogSteps, ZoomKeysStoreTheClampedScale) {
  driver.frame();
  for (int i = 0; i < 3; ++i) driver.key(Key::Equals, Modifiers::command());
  EXPECT_EQ(app.model.interface_scale, 130);
  // Already at 130, the upper end: another press changes nothing.
  driver.key(Key::Equals, Modifiers::command());
  EXPECT_EQ(app.model.interface_scale, 130);
  driver.key(Key::Num0, Modifiers::command());
  EXPECT_EQ(app.model.interface_scale, 100);
  // Four presses down from 100 end at 80, the lower end of the scale.
  for (int i = 0; i < 4; ++i) driver.key(Key::Minus, Modifiers::command());
  EXPECT_EQ(app.model.interface_scale, 80);
}

}  // namespace
}  // namespace planner::workspace
