// Backups in whole frames of a window linked to a real owner: saving the shown plan to a
// new file, opening a file and restoring it, and every way either can fail.

#include "workspace/settings/backups.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "profile/profile_loading.h"
#include "tests/support/temporary_directory.h"
#include "workspace/components/edit_submission.h"
#include "workspace/components/settings_section.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/frame/testing/frame_driver.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/testing/connected_app.h"

namespace planner::workspace {
namespace {

using planner::testing::directory_entries;
using planner::testing::read_file;
using planner::testing::TemporaryDirectory;
using planner::testing::write_file;

// Starts each test with a linked window, the Backup section unfolded and a confirmed plan of two
// tasks, the count that later checks build on. Backups are written to `files`, a temporary
// directory of the fixture's own.
class Backups : public ConnectedAppTest {
 protected:
  void SetUp() override {
    ConnectedAppTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be checked
    // before going on.
    if (HasFatalFailure()) return;
    frames.set_display_size(1366, 900);
    // Comes before the model is changed by hand, here and in each test that adds a task or sets a
    // plan value directly.
    set_confirmed_aside(app);
    (void)app.model.add_task("Water plants", std::nullopt, std::nullopt, false);
    (void)app.model.add_task("Call the bank", std::nullopt, std::nullopt, false);
    ASSERT_EQ(submit_desktop_edit(app, confirmed_marker()), SubmitOutcome::saved());
    app.view = View(ViewKind::Settings);
    set_settings_section_open(app.ui, "backup", true);
    // The section has just been opened, so the page is drawn before a test looks for its buttons.
    driver.frames(2);
  }
  // Types the path and presses the button, as the user does.
  void press(const std::string& path, std::string_view button) {
    // Replaces the whole path, whatever an earlier press left there. The frame that follows draws
    // the page with it before the click.
    app.settings.backup_path = path;
    driver.frame();
    // A failed assertion leaves only this helper; the calling test carries on with its next line.
    ASSERT_TRUE(driver.click(button)) << button;
  }
  std::string file(const std::string& name) const { return files.file(name); }

  // Buttons, dialog texts and notices are matched by their English wording throughout.
  LanguageScope english{Language::English};
  testing::FrameDriver driver{app, frames};
  TemporaryDirectory files;
};

TEST_F(Backups, SavedTwiceTheSecondReportsTheExistingFileAndLeavesItAlone) {
  // The blanks around the path must be trimmed, or the file read back below under its plain name
  // would not be there.
  press("  " + file("plan.json") + " ", "Save backup");
  EXPECT_EQ(app.notice, "Backup saved.");
  const std::string first = read_file(file("plan.json"));
  EXPECT_EQ(read_plan_file(file("plan.json")).value(), app.model);
  EXPECT_NE(first.find("\n  \""), std::string::npos);  // pretty, two spaces

  set_confirmed_aside(app);
  (void)app.model.add_task("Not in the first file", std::nullopt, std::nullopt, false);
  press(file("plan.json"), "Save backup");
  // The expected text is built from the system's error code, so the test does not depend on how
  // the platform words it.
  EXPECT_EQ(app.notice, "Could not save backup. " + AnyError(IoError::from_os(EEXIST)).display());
  EXPECT_EQ(read_file(file("plan.json")), first);
  // One entry proves two things: no temporary file stayed behind after either save, and none was
  // created under a name with blanks.
  EXPECT_EQ(directory_entries(files.path().string()), (std::set<std::string>{"plan.json"}));
}

// The third task is added to the model but not submitted, so it can reach the file only from the
// window's plan: two tasks from SetUp and this one make 3.
TEST_F(Backups, SavingWritesTheShownPlanWithEditsNotYetConfirmed) {
  set_confirmed_aside(app);
  (void)app.model.add_task("Shown, not saved", std::nullopt, std::nullopt, false);
  press(file("shown.json"), "Save backup");
  const Plan written = read_plan_file(file("shown.json")).value();
  EXPECT_EQ(written.tasks.size(), 3u);
  EXPECT_EQ(written.tasks.back().title, "Shown, not saved");
}

TEST_F(Backups, FailuresSayWhyAndChangeNothing) {
  write_file(file("not-a-plan.json"), "hello");
  press(file("saved.json"), "Save backup");
  // A real backup with only its version number raised, so that the version is the one thing the
  // reader can object to.
  std::string newer = read_file(file("saved.json"));
  const std::string version_key = "\"version\": 1";
  ASSERT_NE(newer.find(version_key), std::string::npos);
  newer.replace(newer.find(version_key), version_key.size(), "\"version\": 2");
  write_file(file("version-2.json"), newer);
  std::filesystem::create_directory(file("a-folder.json"));

  // A staged plan and an undo snapshot are put in place first, so that a failure which cleared or
  // replaced either would be noticed. The snapshot is an empty plan, which differs from the one
  // shown.
  const Plan staged = app.model;
  app.restore_candidate = staged;
  app.undo = keep_plan(Plan{});
  struct Case {
    std::string path;
    const char* button;
    std::string notice;
  };
  // Where the expected text comes from read_plan_file itself, the case checks that the reader's
  // reason is passed on behind the prefix, not how it is worded. Blanks alone count as an empty
  // path when saving, while opening an empty path goes on to the reader.
  const Case cases[] = {
      {"   ", "Save backup", "Enter a backup path."},
      {file("missing/plan.json"), "Save backup",
       "Could not save backup. " + AnyError(IoError::from_os(ENOENT)).display()},
      {file("missing.json"), "Open backup", "Could not open backup. " + AnyError(IoError::from_os(ENOENT)).display()},
      {"", "Open backup", "Could not open backup. " + read_plan_file("").error().display()},
      {file("a-folder.json"), "Open backup",
       "Could not open backup. " + read_plan_file(file("a-folder.json")).error().display()},
      {file("not-a-plan.json"), "Open backup",
       "Could not open backup. " + read_plan_file(file("not-a-plan.json")).error().display()},
      {file("version-2.json"), "Open backup", "Could not open backup. Unsupported data version"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that the notice of the case before cannot pass for this one's.
    app.notice.reset();
    const Plan shown = app.model;
    // The restore dialog of the staged plan covers the page: the buttons are pressed directly.
    app.settings.backup_path = c.path;
    if (std::string_view(c.button) == "Save backup")
      save_backup(edits);
    else
      open_backup_copy(edits);
    EXPECT_EQ(app.notice, c.notice) << c.path;
    EXPECT_EQ(app.model, shown) << c.path;
    EXPECT_EQ(app.restore_candidate, staged) << c.path;
    ASSERT_TRUE(app.undo) << c.path;
    EXPECT_EQ(*app.undo, Plan{}) << c.path;
  }
  // Saving into a directory that does not exist must fail without creating it.
  EXPECT_FALSE(std::filesystem::exists(file("missing")));
}

// The third task, the language and the scale of 120 are all submitted after the backup. The
// restore has to drop the task, as the file holds two, yet keep the language and the scale, so the
// expected plan is the saved one with just those two values replaced.
TEST_F(Backups, ASavedBackupRestoresThePlanButThisDevicesScaleAndLanguage) {
  press(file("round.json"), "Save backup");
  const Plan saved = read_plan_file(file("round.json")).value();
  set_confirmed_aside(app);
  (void)app.model.add_task("Added after the backup", std::nullopt, std::nullopt, false);
  app.model.language = Language::English;
  app.model.interface_scale = 120;
  ASSERT_EQ(submit_desktop_edit(app, confirmed_marker()), SubmitOutcome::saved());

  press(file("round.json"), "Open backup");
  ASSERT_TRUE(app.restore_candidate);
  // The base is the marker confirmed when the file was opened, after the third task was stored,
  // not the one from the time of the backup.
  EXPECT_EQ(app.restore_save.base.marker, confirmed_marker());
  driver.frame();
  EXPECT_TRUE(driver.find("This backup contains 2 items and will replace your current plan."));
  ASSERT_TRUE(driver.click("Restore"));
  // The owner answers within the click, so the dialog is gone without further frames. The late
  // answer has its own test below.
  EXPECT_FALSE(app.restore_candidate);
  const std::optional<Plan> owner = owner_plan();
  ASSERT_TRUE(owner);
  Plan expected = saved;
  expected.interface_scale = 120;
  expected.language = Language::English;
  EXPECT_EQ(*owner, expected);
}

TEST_F(Backups, CancellingTheRestoreChangesNothing) {
  press(file("keep.json"), "Save backup");
  // The undo snapshot and the notice get known values before the dialog opens, so that both
  // opening and cancelling are checked for leaving them alone.
  app.undo = keep_plan(Plan{});
  app.notice = "Backup saved.";
  const Plan shown = app.model;
  press(file("keep.json"), "Open backup");
  ASSERT_TRUE(app.restore_candidate);
  driver.frames(2);
  ASSERT_TRUE(driver.click("Cancel"));
  EXPECT_FALSE(app.restore_candidate);
  EXPECT_EQ(app.model, shown);
  ASSERT_TRUE(app.undo);
  EXPECT_EQ(*app.undo, Plan{});
  EXPECT_EQ(app.notice, "Backup saved.");
}

// The second file is opened while the first plan is still staged. Both the plan and the marker it
// is based on must change together, or the restore would be compared with an outdated state.
TEST_F(Backups, ANewerOpenReplacesTheStagedPlanAndItsBase) {
  press(file("first.json"), "Save backup");
  const std::optional<Marker> first_base = confirmed_marker();
  // The path is still first.json, left there by press.
  open_backup_copy(edits);
  ASSERT_TRUE(app.restore_candidate);
  EXPECT_EQ(app.restore_candidate->tasks.size(), 2u);

  set_confirmed_aside(app);
  (void)app.model.add_task("Third", std::nullopt, std::nullopt, false);
  ASSERT_EQ(submit_desktop_edit(app, confirmed_marker()), SubmitOutcome::saved());
  // Makes sure the two markers differ; otherwise the last check could not tell a renewed base from
  // the old one.
  ASSERT_NE(confirmed_marker(), first_base);
  app.settings.backup_path = file("second.json");
  save_backup(edits);
  open_backup_copy(edits);
  ASSERT_TRUE(app.restore_candidate);
  EXPECT_EQ(app.restore_candidate->tasks.size(), 3u);
  EXPECT_EQ(app.restore_save.base.marker, confirmed_marker());
}

TEST_F(Backups, AProfilesWorkspaceFileOpensWithItsSynchronisationKeysSkipped) {
  std::filesystem::copy_file(profile_path() + "/workspace.json", file("workspace.json"));
  // Confirms that the copied file really holds the additional keys, without which the test would
  // prove nothing.
  ASSERT_NE(read_file(file("workspace.json")).find("sync"), std::string::npos);
  app.settings.backup_path = file("workspace.json");
  open_backup_copy(edits);
  // The notice is dereferenced only when the check fails, and then it has a value.
  EXPECT_FALSE(app.notice) << *app.notice;
  ASSERT_TRUE(app.restore_candidate);
  EXPECT_EQ(app.restore_candidate->tasks, app.model.tasks);
}

// Three spellings of one directory: its plain path, a symbolic link to it, and a detour through
// its parent, as in /tmp/p/../p/backup.json for a profile at /tmp/p. Comparing path texts would
// catch only the first.
TEST_F(Backups, NothingIsSavedIntoTheProfileDirectory) {
  std::filesystem::create_directory_symlink(profile_path(), file("profile-link"));
  for (const std::string& path :
       {profile_path() + "/sync.json", file("profile-link/backup.json"),
        profile_path() + "/../" + std::filesystem::path(profile_path()).filename().string() + "/backup.json"}) {
    app.settings.backup_path = path;
    save_backup(edits);
    EXPECT_EQ(app.notice, "Could not save backup. destination is inside the profile directory") << path;
  }
  // The three attempts would have produced these two names, the link and the detour both ending at
  // backup.json.
  EXPECT_FALSE(std::filesystem::exists(profile_path() + "/sync.json"));
  EXPECT_FALSE(std::filesystem::exists(profile_path() + "/backup.json"));
}

// The owner's plan moves on while the restore is asked. Stored as before (only its marker
// moved), nothing the restore replaces changed: Restore goes through without a banner.
// Changed, the banner says so, and Restore replaces that plan too, as the question says.
TEST_F(Backups, ARestoreAfterAChangeElsewhereShowsTheBannerOnlyWhenThePlanChanged) {
  // Both rounds share one window and one owner. The restore at the end of the first leaves the
  // owner with the two saved tasks, so the dialog of the second counts 2 items again.
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "changed" : "stored as before");
    const std::string backup = file(changed ? "changed.json" : "same.json");
    press(backup, "Save backup");
    const Plan saved = read_plan_file(backup).value();
    press(backup, "Open backup");
    ASSERT_TRUE(app.restore_candidate);
    // A copy taken before the change, because the link's own marker moves when the new state
    // arrives.
    const Marker opened_on = link().confirmed.marker;
    ASSERT_TRUE(change_elsewhere([&](Plan& plan) {
      if (changed) (void)plan.add_task("From elsewhere", std::nullopt, std::nullopt, false);
    }));
    // Frames are run until the window has heard of the change; only then can the banner be
    // expected or ruled out.
    ASSERT_TRUE(frames_until([&] { return link().confirmed.marker != opened_on; }));
    driver.frame();
    EXPECT_EQ(driver.find("Plan changed. Your draft is still open.") != nullptr, changed);
    EXPECT_TRUE(driver.find("This backup contains 2 items and will replace your current plan."));
    ASSERT_TRUE(driver.click("Restore"));
    EXPECT_FALSE(app.restore_candidate);
    const std::optional<Plan> owner = owner_plan();
    ASSERT_TRUE(owner);
    // In the changed round this also shows that the task from elsewhere was replaced.
    EXPECT_EQ(owner->tasks, saved.tasks);
  }
}

// A restore opened before the first confirmed workspace arrived has no base: the banner
// shows, and Restore after it is made over the confirmed plan.
TEST_F(Backups, ARestoreWithoutABaseShowsTheBannerAndRestoresAfterIt) {
  press(file("early.json"), "Save backup");
  open_backup_copy(edits);
  ASSERT_TRUE(app.restore_candidate);
  // Takes the base away after opening, which leaves the restore as it would be had no confirmed
  // marker been known.
  app.restore_save.base.marker.reset();
  // The dialog grows by the banner and is centred again in the frame after.
  driver.frames(3);
  EXPECT_TRUE(driver.find("Plan changed. Your draft is still open."));
  // Read before the click: a result of exactly one more means that the restore was stored once,
  // not repeated after the banner.
  const std::uint64_t sequence = link().confirmed.marker.sequence;
  ASSERT_TRUE(driver.click("Restore"));
  EXPECT_FALSE(app.restore_candidate) << app.notice.value_or("");
  EXPECT_EQ(link().confirmed.marker.sequence, sequence + 1);
}

// A restore the owner answers only after the short wait: the dialog stays meanwhile, and
// the late confirmation closes it and starts the focus timer afresh, as one in time does.
TEST_F(Backups, ALateConfirmedRestoreClosesTheDialog) {
  set_confirmed_aside(app);
  // A length of 40 minutes goes into the backup and the timer is set to 5 seconds below, so a
  // timer started afresh is recognised by 40 * 60 = 2400 seconds.
  app.model.timer.work = 40;
  ASSERT_EQ(submit_desktop_edit(app, confirmed_marker()), SubmitOutcome::saved());
  press(file("late.json"), "Save backup");
  press(file("late.json"), "Open backup");
  ASSERT_TRUE(app.restore_candidate);
  app.focus_timer.remaining_seconds = 5;
  // The dialog has to be drawn while the owner still runs, so that its button is there to click
  // once the owner is stopped.
  driver.frame();
  stop_owner();
  ASSERT_TRUE(driver.click("Restore"));
  // With no answer the plan stays staged and the save is remembered as unsettled, which lets the
  // later answer be matched to it.
  ASSERT_TRUE(app.restore_candidate);
  ASSERT_TRUE(app.restore_save.unsettled);
  continue_owner();
  ASSERT_TRUE(frames_until([&] { return !app.restore_candidate; }));
  EXPECT_EQ(app.focus_timer.remaining_seconds, 40u * 60);
}

// Without an owner (screenshot mode) the profile shown is the default one.
TEST(BackupsWithoutAnOwner, NothingIsSavedIntoTheDefaultProfileDirectory) {
  LanguageScope english{Language::English};
  TemporaryDirectory data;
  // The directory must exist, since the default profile has an identity to compare with only then.
  std::filesystem::create_directory(data.file("Ferrowin"));
  const char* was = std::getenv("LOCALAPPDATA");
  // Copied into a string because the pointer from getenv may no longer be valid after setenv.
  const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
  ASSERT_EQ(::setenv("LOCALAPPDATA", data.path().c_str(), 1), 0);
  WorkspaceApp app;
  WorkspaceEdits edits{app};
  app.settings.backup_path = data.file("Ferrowin/sync.json");
  save_backup(edits);
  // Kept aside, as the second save overwrites the notice.
  const std::optional<std::string> refused = app.notice;
  app.settings.backup_path = data.file("backup.json");
  save_backup(edits);
  // The environment belongs to the whole process, so it is put back, or removed if it was not set,
  // before the results are checked.
  if (saved)
    ::setenv("LOCALAPPDATA", saved->c_str(), 1);
  else
    ::unsetenv("LOCALAPPDATA");
  EXPECT_EQ(refused, "Could not save backup. destination is inside the profile directory");
  EXPECT_FALSE(std::filesystem::exists(data.file("Ferrowin/sync.json")));
  // A file beside the profile directory is accepted: the refusal covers that directory, not the
  // data directory around it.
  EXPECT_EQ(app.notice, "Backup saved.");
}

}  // namespace
}  // namespace planner::workspace
