/*
 * Checks when an undo snapshot survives, when it is dropped and what taking it back restores. The
 * UndoTest cases run an application connected to an owner, so they can compare the visible plan
 * with the confirmed one and use an unchanged marker as proof that nothing was submitted. The
 * cases without an owner submit with no marker and look at views, notices and the comparison of
 * settings. The last two tests cover switching views and opening the editor at startup.
 */
#include "workspace/components/undo.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "profile/profile_directory.h"
#include "profile/profile_identity.h"
#include "profile/profile_loading.h"
#include "tests/support/temporary_directory.h"
#include "workspace/app/set_view.h"
#include "workspace/components/edit_submission.h"
#include "workspace/components/plan_edit.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/testing/connected_app.h"
#include "workspace/testing/plan_steps.h"

namespace planner::workspace {
namespace {

// Adds the two steps that the connected tests start from: a saved task, and a completion whose
// snapshot is still held after its save.
class UndoTest : public ConnectedAppTest {
 protected:
  // A task in the owner's plan, confirmed and shown.
  RecordId saved_task(const std::string& title) {
    // Called before the plan is touched, as in the other edits here, so the confirmed state is
    // kept apart from the change.
    set_confirmed_aside(app);
    const RecordId id = *app.model.add_task(title, std::nullopt, app.today, false);
    EXPECT_EQ(submit_desktop_edit(app, confirmed_marker()), SubmitOutcome::saved());
    return id;
  }
  // Completes the task as the views do: snapshot, plan operation, submission.
  void complete(RecordId id) {
    // The snapshot copies the plan as it stands, so it has to come before the completion; taken
    // later, it would hold the completed task and undo would change nothing.
    snapshot_before_change(app);
    ASSERT_TRUE(app.model.complete_or_reopen(id, app.today, false).ok());
    ASSERT_EQ(submit_desktop_edit(app, confirmed_marker()), SubmitOutcome::saved());
    ASSERT_TRUE(app.undo);
  }
  bool completed(RecordId id) { return app.model.find_task(id)->completed; }
};

TEST_F(UndoTest, AChangeThatTookNoSnapshotIsNeverTakenBack) {
  const RecordId id = saved_task("Write report");
  complete(id);
  // What the focus timer does when a focus phase ends: a task changes, no snapshot.
  set_confirmed_aside(app);
  app.model.find_task(id)->focus_sessions += 1;
  // The completion's own save has already used up the fresh mark, so this save finds a snapshot
  // that was not taken for it and drops it.
  ASSERT_EQ(submit_desktop_edit(app, confirmed_marker(), EditSource::Automatic), SubmitOutcome::saved());
  EXPECT_FALSE(app.undo);
  // Read after the automatic save, so an equal marker at the end shows that undo submitted
  // nothing.
  const Marker marker = link().confirmed.marker;

  undo_last_change(app);
  EXPECT_TRUE(completed(id));
  EXPECT_EQ(app.model.find_task(id)->focus_sessions, 1u);
  EXPECT_EQ(link().confirmed.marker, marker);
}

TEST_F(UndoTest, ASnapshotWhoseActionChangedNothingIsNotFreshInTheNextFrame) {
  const RecordId id = saved_task("Write report");
  complete(id);
  // A view takes a snapshot, then its action changes nothing and submits nothing.
  snapshot_before_change(app);
  // One frame ends the snapshot's freshness. Without it the next save would count the snapshot as
  // its own and keep it, and undo would then take back the focus session.
  frames.frame([&](GuiContext& context) { app_update(app, context); });
  set_confirmed_aside(app);
  app.model.find_task(id)->focus_sessions += 1;
  ASSERT_EQ(submit_desktop_edit(app, confirmed_marker(), EditSource::Automatic), SubmitOutcome::saved());
  EXPECT_FALSE(app.undo);
}

TEST_F(UndoTest, ATakenBackChangeLeavesTheThemeChosenAfterIt) {
  const RecordId id = saved_task("Write report");
  complete(id);
  // A saved change of theme touches device settings only, so the snapshot stays and the undo base
  // moves on to the marker of this save.
  set_appearance_choice(app, Appearance::GruvboxDark, Accent::Green);
  ASSERT_TRUE(app.undo);
  EXPECT_EQ(link().undo_base, link().confirmed.marker);

  undo_last_change(app);
  // The completion is gone from both the visible and the confirmed plan, while the theme chosen
  // later remains in both.
  EXPECT_FALSE(completed(id));
  EXPECT_FALSE(confirmed_plan_now().find_task(id)->completed);
  EXPECT_EQ(app.model.appearance, Appearance::GruvboxDark);
  EXPECT_EQ(confirmed_plan_now().accent, Accent::Green);
}

TEST_F(UndoTest, AChangeMadeElsewhereEndsTheUndo) {
  const RecordId id = saved_task("Write report");
  complete(id);
  ASSERT_TRUE(
      change_elsewhere([](Plan& plan) { (void)plan.add_task("Elsewhere", std::nullopt, std::nullopt, false); }));
  // The foreign change reaches the visible plan only as frames run, so frames are repeated until
  // its task appears.
  ASSERT_TRUE(frames_until([&] {
    for (const Task& task : app.model.tasks)
      if (task.title == "Elsewhere") return true;
    return false;
  }));
  EXPECT_FALSE(app.undo);
  // A copy, because the comparison after the undo needs the plan as it was before.
  const Plan adopted = app.model;

  undo_last_change(app);
  EXPECT_EQ(app.model, adopted);
  EXPECT_TRUE(completed(id));
}

TEST_F(UndoTest, WithoutASnapshotNothingIsSubmitted) {
  saved_task("Write report");
  const Marker marker = link().confirmed.marker;
  const Plan shown = app.model;
  undo_last_change(app);
  EXPECT_EQ(app.model, shown);
  EXPECT_EQ(link().confirmed.marker, marker);
  EXPECT_FALSE(link().action_job);
}

// Goes through the three outcomes for a Project view: to the parent, to Today, and no move at all.
TEST(UndoWithoutOwnerTest, UndoLeavesAProjectViewWhoseProjectItRemoves) {
  WorkspaceApp app;
  set_confirmed_aside(app);
  const RecordId parent = *app.model.add_project("Work");
  // Taken between the two additions, so the snapshot has "Work" but not "Site", and undo can fall
  // back to the parent.
  snapshot_before_change(app);
  const RecordId child = *app.model.add_subproject("Site", parent);
  ASSERT_EQ(submit_desktop_edit(app, std::nullopt), SubmitOutcome::saved());
  set_view(app, View::project_view(child));
  undo_last_change(app);
  EXPECT_EQ(app.view, View::project_view(parent));
  EXPECT_FALSE(app.model.find_project(child));

  // "Home" has no parent, so once the snapshot lacks it the view can only go to Today.
  snapshot_before_change(app);
  const RecordId top = *app.model.add_project("Home");
  ASSERT_EQ(submit_desktop_edit(app, std::nullopt), SubmitOutcome::saved());
  set_view(app, View::project_view(top));
  undo_last_change(app);
  EXPECT_EQ(app.view, View(ViewKind::Today));

  // A project the snapshot has keeps its view.
  snapshot_before_change(app);
  (void)app.model.add_task("Task", parent, std::nullopt, false);
  // The project was there before the snapshot, so undo removes the new task and leaves the view
  // alone. Nothing was submitted in between, which undo does not require.
  set_view(app, View::project_view(parent));
  undo_last_change(app);
  EXPECT_EQ(app.view, View::project_view(parent));
  EXPECT_TRUE(app.model.tasks.empty());
}

TEST(UndoWithoutOwnerTest, SnapshotsDismissOnlyTheArchiveNotice) {
  LanguageScope english(Language::English);
  WorkspaceApp app;
  app.notice = "Task moved to archive";
  snapshot_before_change(app);
  EXPECT_FALSE(app.notice);
  // With English as the current language the Russian text is not recognised as the archive notice,
  // so it stays although the snapshot is stored.
  app.notice = "Задача перемещена в архив";
  set_undo_snapshot(app, keep_plan(Plan{}));
  EXPECT_EQ(app.notice, "Задача перемещена в архив");
  ASSERT_TRUE(app.undo);
  EXPECT_EQ(*app.undo, Plan{});
}

TEST(UndoWithoutOwnerTest, DeviceSettingsAreTheOnlyDifferenceUndoIgnores) {
  Plan base;
  Plan settings = base;
  settings.language = Language::Russian;
  settings.interface_font = InterfaceFont::LiberationMono;
  settings.appearance = Appearance::Dracula;
  settings.accent = Accent::Red;
  settings.interface_scale = 120;
  settings.disabled_features = {AppFeature::Board};
  settings.collapsed_navigation = {NavigationGroup::Tags};
  settings.navigation_order.hidden_items = {NavigationItem::Matrix};
  // Asked in both directions, since the second plan is the one whose settings are swapped during
  // the comparison.
  EXPECT_TRUE(differs_only_in_device_settings(base, settings));
  EXPECT_TRUE(differs_only_in_device_settings(settings, base));
  EXPECT_EQ(settings.appearance, Appearance::Dracula) << "each keeps its own settings";
  EXPECT_EQ(base, Plan{});
  // Starts from the plan with changed settings, so the answer must turn on the work hours alone,
  // which are plan content.
  Plan hours = settings;
  hours.work_start = TimeOfDay::hms(8, 0);
  EXPECT_FALSE(differs_only_in_device_settings(base, hours));
  // The dark field is not among the settings set aside, so a difference in it counts.
  Plan dark = base;
  dark.dark = false;
  EXPECT_FALSE(differs_only_in_device_settings(base, dark));
}

TEST(SetViewTest, SwitchingClearsTheSelectionARefusalKeepsEverything) {
  WorkspaceApp app;
  set_confirmed_aside(app);
  // With the feature disabled, the later switch to Board is refused.
  app.model.disabled_features = {AppFeature::Board};
  app.view = View::project_view(7);
  app.selected_task = 3;
  app.task_list.archived_open = true;

  // Asking for the view already shown is no switch, so the selection and the open archive section
  // stay.
  set_view(app, View::project_view(7));
  EXPECT_EQ(app.selected_task, 3u);
  EXPECT_TRUE(app.task_list.archived_open);

  set_view(app, ViewKind::Board);
  EXPECT_EQ(app.view, View::project_view(7));
  EXPECT_EQ(app.selected_task, 3u);
  EXPECT_TRUE(app.task_list.archived_open);

  set_view(app, View::project_view(8));
  EXPECT_EQ(app.view, View::project_view(8));
  EXPECT_FALSE(app.selected_task);
  EXPECT_FALSE(app.task_list.archived_open);
}

// Writes a real profile to disk, then starts the application once for each value of the variable
// and checks whether the editor opens.
TEST(ScreenshotEditTest, FerrowinEditOpensTheEditorOnAKnownTask) {
  LanguageScope keep_language(Language::English);
  testing::TemporaryDirectory directory;
  const std::string profile = directory.file("Ferrowin");
  ASSERT_TRUE(create_profile_directory(profile).ok());
  Plan plan;
  const RecordId id = *plan.add_task("Edit me", std::nullopt, Date::ymd(2026, 12, 14), false);
  plan.find_task(id)->time = TimeOfDay::hms(9, 30);
  auto identity = profile_directory_identity(profile);
  ASSERT_TRUE(identity.ok());
  ASSERT_TRUE(write_plan_durably(*identity, "workspace.json", plan).ok());

  // The identifier is accepted with or without a leading plus sign; an unknown number and a text
  // that is no number open nothing.
  for (const auto& [value, opens] : std::map<std::string, bool>{
           {std::to_string(id), true}, {"+" + std::to_string(id), true}, {"99", false}, {"x", false}}) {
    HeadlessFrames frames;
    AppStartup startup;
    startup.screenshot_mode = true;
    // Startup reads its variables through this function: the profile's parent directory and the
    // value under test are given, and every other name counts as unset.
    startup.env = [&, edit = value](const char* name) -> std::optional<std::string> {
      const std::string key = name;
      if (key == "LOCALAPPDATA") return directory.path();
      if (key == "FERROWIN_EDIT") return edit;
      return std::nullopt;
    };
    const WorkspaceApp app = workspace_app_new(frames.context(), startup);
    ASSERT_FALSE(app.load_text) << *app.load_text;
    EXPECT_EQ(app.editor.has_value(), opens) << value;
    if (!opens) continue;
    EXPECT_EQ(app.editor, task_to_draft(*app.model.find_task(id)));
    // The draft holds the time as text with a two-digit hour, so 9:30 becomes "09:30".
    EXPECT_EQ(app.editor->time_text, "09:30");
    EXPECT_EQ(app.editing_task, id);
    EXPECT_FALSE(app.editor_base);
  }
}

}  // namespace
}  // namespace planner::workspace
