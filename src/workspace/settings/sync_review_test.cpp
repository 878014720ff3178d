// The window's whole frame against two devices' real owners that synchronise through the
// loopback HTTPS test server: the Sync section's status, a conflict after both changed the
// same task, the banner, the review, the exports and "Use server".

#include <gtest/gtest.h>

#include <filesystem>

#include "profile/profile_loading.h"
#include "workspace/app/settings_action.h"
#include "workspace/app_update.h"
#include "workspace/components/edit_submission.h"
#include "workspace/components/settings_section.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/testing/synced_app.h"

namespace planner::workspace {
namespace {

using planner::testing::read_file;

class SyncReview : public SyncedAppTest {
 protected:
  void full_frame() {
    frames.frame([&](GuiContext& context) { app_update(app, context); });
  }
  bool full_frames_until(const std::function<bool()>& done) {
    return planner::testing::eventually(
        [&] {
          full_frame();
          return done();
        },
        std::chrono::seconds(30));
  }
  const AccessEntry* widget(std::string_view label) { return app.ui.accessibility.find_label(label); }
  bool shows(std::string_view label) { return widget(label) != nullptr; }
  // A click at the widget's centre: the button goes down in one frame and up in the next.
  bool click(std::string_view label) {
    const AccessEntry* entry = widget(label);
    if (entry == nullptr) return false;
    const Vec2 at = entry->rect.center();
    frames.set_mouse({at.x, at.y, true});
    full_frame();
    frames.set_mouse({at.x, at.y, false});
    full_frame();
    frames.set_mouse({});
    full_frame();
    return true;
  }

  // The window's plan, written on the other device and agreed on by both.
  void share_a_task(const std::string& title) {
    ASSERT_TRUE(change_elsewhere([](Plan& plan) { plan.language = Language::English; }));
    ASSERT_TRUE(synchronise_until([&] { return agrees_with_server(); }));
    const OwnerChannel& device = other();
    auto shared = device.desktop();
    ASSERT_TRUE(shared.ok());
    Plan plan = shared->value;
    add_task(plan, title);
    ASSERT_TRUE(device.save_snapshot(shared->marker, plan).ok());
    ASSERT_TRUE(synchronise_until(device, [&] { return agrees_with_server(device) && server_.state().revision > 0; }));
    ASSERT_TRUE(
        synchronise_until([&] { return agrees_with_server() && has_task(owner_plan().value_or(Plan{}), title); }));
    ASSERT_TRUE(full_frames_until([&] { return has_task(app.model, title); }));
  }

  LanguageScope english_{Language::English};
};

TEST_F(SyncReview, BothDevicesChangeOneTaskThenTheWindowReviewsExportsAndTakesTheServersPlan) {
  share_a_task("Water the plants");
  const std::string origin = server_.origin();

  app.view = ViewKind::Settings;
  set_settings_section_open(app.ui, "sync", true);
  const std::string synced = "Synced \u00b7 revision " + std::to_string(server_.state().revision);
  ASSERT_TRUE(full_frames_until([&] { return shows(synced); })) << synced;
  EXPECT_TRUE(shows(origin));
  EXPECT_TRUE(shows("Sync now"));

  // Apart (the server refuses the window's owner), both change the task.
  server_.set_tokens({kOtherToken});
  const std::uint64_t shared_revision = server_.state().revision;
  ASSERT_TRUE(testing::rename_task_at(other(), "Water the plants", "Water the plants on Monday"));
  ASSERT_TRUE(synchronise_until(
      other(), [&] { return server_.state().revision > shared_revision && agrees_with_server(other()); }));
  set_confirmed_aside(app);
  for (Task& task : app.model.tasks) {
    if (task.title == "Water the plants") task.title = "Water the plants today";
  }
  ASSERT_EQ(submit_desktop_edit(app, confirmed_marker()).kind, SubmitOutcome::Kind::Saved);
  server_.set_tokens({kWindowToken, kOtherToken});
  ASSERT_TRUE(synchronise_until([&] { return owner_status().conflict.has_value(); }))
      << "window: revision " << owner_status().revision.value_or(999) << " pending " << owner_status().pending
      << " issue " << owner_status().issue.has_value() << "; other: revision "
      << status_of(other()).revision.value_or(999) << " pending " << status_of(other()).pending << "; server "
      << server_.state().revision;

  // The banner over Today leads to the review.
  app.view = ViewKind::Today;
  set_settings_section_open(app.ui, "sync", false);
  ASSERT_TRUE(full_frames_until([&] { return shows("The local and server plans differ."); }));
  ASSERT_TRUE(click("Open sync settings"));
  EXPECT_EQ(app.view.kind(), ViewKind::Settings);
  for (const char* text : {"Choose which plan to keep.", "Keep local", "Use server", "Saved versions"}) {
    EXPECT_TRUE(shows(text)) << text;
  }
  ASSERT_TRUE(click("Saved versions"));
  // The section opens over a few frames: its buttons take clicks once it stands open.
  ASSERT_TRUE(full_frames_until([&] { return !app.ui.frame_requested(); }));
  const SyncStatus& status = link().sync_status;
  ASSERT_EQ(status.copies.count(origin), 1u);
  const std::string pair_id = status.copy_ids.at(origin).at(0);
  EXPECT_TRUE(shows(origin + " \u00b7 copy 1 \u00b7 revision " + std::to_string(status.copies.at(origin).at(0))));
  EXPECT_TRUE(shows("ID: " + pair_id));

  // The local side to a new file, then to the same path again, then into the profile.
  const std::string exported = files_.file("local-side.json");
  app.sync_settings.export_path = " " + exported + " ";
  ASSERT_TRUE(click("Export local"));
  ASSERT_TRUE(full_frames_until([&] { return app.notice == "Plan copy saved."; })) << app.notice.value_or("");
  auto written = read_plan_file(exported);
  ASSERT_TRUE(written.ok()) << written.error().display();
  EXPECT_TRUE(has_task(*written, "Water the plants today"));
  const std::string first = read_file(exported);
  EXPECT_EQ(first.rfind("{\n  \"", 0), 0u) << "pretty-printed";

  app.notice.reset();
  ASSERT_TRUE(full_frames_until([&] { return settings_actions_enabled(link()); }));
  ASSERT_TRUE(click("Export local"));
  ASSERT_TRUE(full_frames_until([&] { return app.notice.has_value(); }));
  EXPECT_EQ(app.notice, write_via_tempfile(exported, *written).error().display());
  EXPECT_EQ(read_file(exported), first);

  const auto before = planner::testing::directory_entries(profile_path());
  for (const std::string& inside :
       {profile_path() + "/sync.json",
        profile_path() + "/../" + std::filesystem::path(profile_path()).filename().string() + "/copy.json"}) {
    app.notice.reset();
    app.sync_settings.export_path = inside;
    ASSERT_TRUE(full_frames_until([&] { return settings_actions_enabled(link()); }));
    ASSERT_TRUE(click("Export server"));
    ASSERT_TRUE(full_frames_until([&] { return app.notice.has_value(); }));
    EXPECT_EQ(app.notice, "destination is inside the profile directory") << inside;
  }
  EXPECT_EQ(planner::testing::directory_entries(profile_path()), before);

  // "Use server": the owner takes the server's plan and the window shows it after the read.
  app.notice.reset();
  ASSERT_TRUE(full_frames_until([&] { return settings_actions_enabled(link()); }));
  ASSERT_TRUE(click("Use server"));
  ASSERT_TRUE(full_frames_until([&] {
    return app.notice == "Version choice saved." && link().save_state == SaveState::Idle && !link().action_job;
  }));
  EXPECT_TRUE(has_task(app.model, "Water the plants on Monday"));
  EXPECT_FALSE(has_task(app.model, "Water the plants today"));
  EXPECT_FALSE(link().sync_status.conflict.has_value());
  full_frame();
  EXPECT_FALSE(shows("Keep local"));

  add_task(app.model, "Right after the read");
  EXPECT_EQ(submit_desktop_edit(app, confirmed_marker()).kind, SubmitOutcome::Kind::Saved);
  EXPECT_TRUE(has_task(owner_plan().value_or(Plan{}), "Right after the read"));
}

}  // namespace
}  // namespace planner::workspace
