// Synchronisation in the window on a display of its own: the window's profile and the
// user's other device synchronise through the loopback HTTPS test server. The Sync section
// shows the origin and the revision both agree on; once both devices changed one task
// apart, the banner on Today leads to the review, a side of the pair is exported, and "Use
// server" gives the window the server's plan, after which an edit is saved at once. Every
// point comes from the window's own layout of the same plan and status, and a text counts
// as shown when the window draws it where, and as wide as, that layout paints it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/date_text.h"
#include "profile/profile_loading.h"
#include "tests/support/owner_processes.h"
#include "tests/support/temporary_directory.h"
#include "workspace/components/settings_section.h"
#include "workspace/testing/driven_window.h"
#include "workspace/testing/headless_window.h"
#include "workspace/testing/loopback_sync.h"
#include "workspace/testing/owner_window.h"
#include "workspace/testing/screen_shots.h"

namespace planner::workspace {
namespace {

using testing::HeadlessWindow;
using testing::LoopbackSync;
using testing::RgbImage;
using testing::SyncDevice;

constexpr const char* kShared = "Water the plants";
constexpr const char* kLocal = "Water the plants today";
constexpr const char* kServer = "Water the plants on Monday";
constexpr const char* kBanner = "The local and server plans differ.";
constexpr const char* kQuickAddHint = "New task… Enter to add, Shift+Enter for details";
constexpr const char* kExportHint = "Export path for .json";
constexpr float kSidebarRight = 285;

Plan plan_of(const OwnerChannel& owner) {
  auto current = owner.desktop();
  return current.ok() ? current->value : Plan{};
}

// The window's own layout of the profile's plan in `view`, linked with `status`, with the
// Sync section unfolded or not.
struct SyncLayout : HeadlessWindow {
  SyncLayout(const std::string& data_folder, const char* view, const SyncStatus& status, bool sync_open)
      : HeadlessWindow(data_folder, {{"FERROWIN_VIEW", view}},
                       [&](WorkspaceApp& app) { set_settings_section_open(app.ui, "sync", sync_open); }) {
    link_with(status);
  }
};

class SyncWindow : public testing::OwnerWindowTest {
 protected:
  void SetUp() override {
    OwnerWindowTest::SetUp();
    if (HasFatalFailure()) return;
    Plan plan;
    plan.language = Language::English;
    (void)plan.add_task(kShared, std::nullopt, *parse_date_text(testing::today_text()), false);
    write_plan(plan);
    start_window(sync_.owner_environment(SyncDevice::Window));
    window_.emplace(window_pid_);
    ASSERT_TRUE(window_->ok());
    window_->focus();
    ASSERT_TRUE(planner::testing::eventually([&] { return profile_.owners().size() == 1; }));
    here_ = sync_.open_owner(SyncDevice::Window, profile_.profile());
    ASSERT_TRUE(here_);
  }

  static Vec2 centre(const HeadlessWindow& twin, std::string_view label, float left = 0) {
    const std::optional<Vec2> found = twin.centre(label, left);
    EXPECT_TRUE(found) << "not laid out: " << label;
    return found.value_or(Vec2{});
  }
  static Vec2 sidebar_entry(const HeadlessWindow& twin, std::string_view label) {
    const Vec2 found = centre(twin, label);
    EXPECT_LT(found.x, kSidebarRight) << label;
    return found;
  }
  // The last place `twin` painted the text (a task's row comes after the day plan's block).
  static Rect text_place(const HeadlessWindow& twin, const std::string& text) {
    std::optional<Rect> found;
    for (const PaintedText& painted : twin.painted().all<PaintedText>())
      if (painted.text == text) found = Rect::from_min_size(painted.top_left, painted.size);
    EXPECT_TRUE(found) << "not painted: " << text;
    return found.value_or(Rect{});
  }

  // Waits until the window draws each text where `twin` painted it; the capture that never
  // shows them all is left in screen-test-output as `name`, the one that does as well when
  // `keep` (a look at the window in that state).
  bool shows(const HeadlessWindow& twin, const std::vector<std::string>& texts, const std::string& name,
             bool keep = false) {
    std::vector<Rect> places;
    for (const std::string& text : texts) places.push_back(text_place(twin, text));
    const bool shown = window_->capture_until(
        [&](const RgbImage& image) {
          return std::all_of(places.begin(), places.end(),
                             [&](const Rect& place) { return testing::shows_text_at(image, place); });
        },
        std::chrono::seconds(20));
    if ((!shown || keep) && window_->last())
      testing::write_png_rgb(testing::screen_artifact(name + (shown ? ".png" : "-never-shown.png")), *window_->last());
    return shown;
  }
  // Clicks at `point`, the pointer resting there until the window draws the notice `text`
  // where its layout over Settings with `status` paints it; the capture that never shows it
  // is left in screen-test-output as `name`.
  bool click_for_notice(Vec2 point, const SyncStatus& status, const std::string& text, const std::string& name) {
    SyncLayout twin(profile_.data_folder(), "settings", status, true);
    twin.app().notice = text;
    twin.settle();
    const bool shown =
        window_->click_until(point, testing::showing_text_at(text_place(twin, text)), std::chrono::seconds(20));
    if (!shown && window_->last())
      testing::write_png_rgb(testing::screen_artifact(name + "-never-shown.png"), *window_->last());
    return shown;
  }
  // Clicks into the field and types `text` in place of what it holds; `calm` is a point whose
  // hover shows in `area`, to see the window take in the keys.
  void replace_field_text(Vec2 field, const std::string& text, Vec2 calm, const Rect& area) {
    window_->click(field);
    ASSERT_TRUE(window_->move_and_wait(calm, area));
    window_->key_down("ctrl+a");
    ASSERT_TRUE(window_->move_and_wait(calm + Vec2{0, 40}, area));
    window_->key_up("a");
    window_->key_up("ctrl");
    window_->type(text);
    ASSERT_TRUE(window_->move_and_wait(calm, area));
  }

  LoopbackSync sync_;
  testing::OwnerProfile other_device_;
  planner::testing::TemporaryDirectory files_;
  std::optional<OwnerClient> here_;
  std::optional<testing::DrivenWindow> window_;
};

TEST_F(SyncWindow, StatusConflictReviewExportsAndTheServersPlan) {
  const OwnerChannel& here = *here_;
  ASSERT_TRUE(LoopbackSync::synchronise_until(here, [&] { return sync_.agrees_with_server(here); }));
  const std::optional<OwnerClient> other = sync_.open_owner(SyncDevice::Other, other_device_.profile());
  ASSERT_TRUE(other);
  ASSERT_TRUE(LoopbackSync::synchronise_until(
      *other, [&] { return sync_.agrees_with_server(*other) && testing::has_titled_task(plan_of(*other), kShared); }));
  const std::string origin = sync_.server.origin();

  // Settings, Sync unfolded: the origin and the revision both devices agree on.
  const SyncStatus synced = LoopbackSync::status_of(here);
  ASSERT_TRUE(synced.revision);
  const std::string synced_line = "Synced \u00b7 revision " + std::to_string(*synced.revision);
  Vec2 today_entry;
  Vec2 sync_header;
  {
    // Connected: the window shows the plan before it is clicked.
    const SyncLayout today(profile_.data_folder(), "today", synced, false);
    ASSERT_TRUE(shows(today, {kShared}, "sync-connected"));
  }
  {
    const SyncLayout folded(profile_.data_folder(), "settings", synced, false);
    today_entry = sidebar_entry(folded, "Today");
    sync_header = centre(folded, "Sync", kSidebarRight);
    window_->click(sidebar_entry(folded, "Settings"));
    ASSERT_TRUE(shows(folded, {"Sync"}, "sync-settings"));
  }
  window_->click(sync_header);
  Rect status_line;
  {
    const SyncLayout open(profile_.data_folder(), "settings", synced, true);
    status_line = text_place(open, synced_line);
    EXPECT_TRUE(shows(open, {origin, synced_line, "Sync now"}, "sync-linked-synced", true));
  }
  // Folded again before the banner opens it.
  window_->click(sync_header);
  ASSERT_TRUE(
      window_->capture_until([&](const RgbImage& image) { return !testing::shows_text_at(image, status_line); }));

  // Apart, each device changes the shared task; together again, the window's owner keeps
  // the pair.
  window_->click(today_entry);
  sync_.apart();
  const std::uint64_t shared_revision = sync_.server.state().revision;
  ASSERT_TRUE(testing::rename_task_at(*other, kShared, kServer));
  ASSERT_TRUE(LoopbackSync::synchronise_until(
      *other, [&] { return sync_.server.state().revision > shared_revision && sync_.agrees_with_server(*other); }));
  ASSERT_TRUE(testing::rename_task_at(here, kShared, kLocal));
  sync_.together();
  ASSERT_TRUE(
      LoopbackSync::synchronise_until(here, [&] { return LoopbackSync::status_of(here).conflict.has_value(); }));
  const SyncStatus conflict = LoopbackSync::status_of(here);
  ASSERT_EQ(conflict.copies.count(origin), 1u);
  ASSERT_EQ(conflict.copy_ids.count(origin), 1u);

  // The banner on Today opens Settings with Sync unfolded.
  {
    const SyncLayout today(profile_.data_folder(), "today", conflict, false);
    ASSERT_TRUE(shows(today, {kBanner, "Open sync settings", kLocal}, "sync-conflict-banner", true));
    window_->click(centre(today, "Open sync settings"));
  }
  Vec2 saved_versions;
  {
    const SyncLayout review(profile_.data_folder(), "settings", conflict, true);
    ASSERT_TRUE(shows(review, {"Choose which plan to keep.", "Keep local", "Use server"}, "sync-review"));
    saved_versions = centre(review, "Saved versions");
  }
  window_->click(saved_versions);
  Rect field;
  Vec2 export_local;
  Vec2 export_server;
  Vec2 use_server;
  Rect keep_local;
  {
    SyncLayout review(profile_.data_folder(), "settings", conflict, true);
    review.click(saved_versions);
    const std::string pair_title =
        origin + " \u00b7 copy 1 \u00b7 revision " + std::to_string(conflict.copies.at(origin).at(0));
    ASSERT_TRUE(
        shows(review, {pair_title, "ID: " + conflict.copy_ids.at(origin).at(0)}, "sync-conflict-saved-versions", true));
    ASSERT_TRUE(review.rect(kExportHint));
    field = *review.rect(kExportHint);
    export_local = centre(review, "Export local");
    export_server = centre(review, "Export server");
    use_server = centre(review, "Use server");
    ASSERT_TRUE(review.rect("Keep local"));
    keep_local = *review.rect("Keep local");
  }
  // The export buttons take no hover while the path is empty: "Keep local" shows the window
  // taking in the keys.

  // "Export local" to a new path writes the local side as pretty JSON.
  const std::string exported = files_.file("local-side.json");
  replace_field_text(field.center(), exported, keep_local.center(), keep_local);
  ASSERT_TRUE(click_for_notice(export_local, conflict, "Plan copy saved.", "sync-export-saved"));
  ASSERT_TRUE(std::filesystem::exists(exported)) << "nothing exported";
  const std::string first = planner::testing::read_file(exported);
  EXPECT_EQ(first.rfind("{\n  \"", 0), 0u) << "pretty-printed";
  auto written = read_plan_file(exported);
  ASSERT_TRUE(written.ok()) << written.error().display();
  EXPECT_TRUE(testing::has_titled_task(*written, kLocal));
  EXPECT_FALSE(testing::has_titled_task(*written, kServer));

  // Again to that path: the already-exists text, the file as it was.
  EXPECT_TRUE(click_for_notice(export_local, conflict, write_via_tempfile(exported, *written).error().display(),
                               "sync-export-exists"));
  EXPECT_EQ(planner::testing::read_file(exported), first);
  EXPECT_EQ(planner::testing::directory_entries(files_.path().string()), (std::set<std::string>{"local-side.json"}));

  // Into the profile directory, spelt through its parent: refused, nothing written there.
  const auto profile_entries = planner::testing::directory_entries(profile_.profile());
  replace_field_text(field.center(), profile_.profile() + "/../Ferrowin/copy.json", keep_local.center(), keep_local);
  EXPECT_TRUE(
      click_for_notice(export_server, conflict, "destination is inside the profile directory", "sync-export-inside"));
  EXPECT_EQ(planner::testing::directory_entries(profile_.profile()), profile_entries);

  // "Use server": the owner takes the server's plan, and the window shows it once read.
  ASSERT_TRUE(window_->click_until(
      use_server,
      [&](const RgbImage&) {
        return !LoopbackSync::status_of(here).conflict && testing::has_titled_task(plan_of(here), kServer);
      },
      std::chrono::seconds(30)))
      << "the owner kept the pair";
  EXPECT_FALSE(testing::has_titled_task(plan_of(here), kLocal));
  window_->click(today_entry);
  Rect quick_add;
  Rect add;
  {
    const SyncLayout today(profile_.data_folder(), "today", LoopbackSync::status_of(here), false);
    ASSERT_TRUE(shows(today, {kServer}, "sync-server-plan"));
    ASSERT_TRUE(today.rect(kQuickAddHint));
    quick_add = *today.rect(kQuickAddHint);
    ASSERT_TRUE(today.rect("Add", quick_add.max.x));
    add = *today.rect("Add", quick_add.max.x);
  }

  // An edit right after that read is saved.
  window_->click(quick_add.center());
  window_->type("Right after the read");
  ASSERT_TRUE(window_->move_and_wait(add.center(), add));
  window_->key("Return");
  EXPECT_TRUE(planner::testing::eventually([&] {
    return testing::has_titled_task(plan_of(here), "Right after the read");
  })) << "the edit was not saved";
}

}  // namespace
}  // namespace planner::workspace
