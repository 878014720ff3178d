// Backups in the window on a display of its own, against a real owner: "Save backup" to a
// new path writes the shown plan, a second save to it leaves the file alone, and "Open
// backup" of it with "Restore" gives the owner the saved plan back. Every point comes from
// the window's own layout of the same plan, and a text counts as shown when the window
// draws it where that layout paints it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "profile/profile_directory.h"
#include "profile/profile_loading.h"
#include "tests/support/owner_processes.h"
#include "tests/support/temporary_directory.h"
#include "workspace/components/confirmation_saves.h"
#include "workspace/components/settings_section.h"
#include "workspace/testing/driven_window.h"
#include "workspace/testing/headless_window.h"
#include "workspace/testing/image_files.h"
#include "workspace/testing/owner_window.h"
#include "workspace/testing/screen_shots.h"
#include "workspace/theme/palette.h"

namespace planner::workspace {
namespace {

using testing::HeadlessWindow;
using testing::RgbImage;
using testing::showing_text_at;

constexpr const char* kPathHint = "Path to a .json file";

class BackupWindow : public testing::OwnerWindowTest {
 protected:
  void SetUp() override {
    OwnerWindowTest::SetUp();
    if (HasFatalFailure()) return;
    write_fixture_plan();
  }

  // The window's own layout of the profile's plan on Settings, the Backup card open or not,
  // with `change` made to its state; linked to an owner without a server, as the window is
  // (a linked window has the Sync card above the others).
  std::unique_ptr<HeadlessWindow> settings(bool backup_open,
                                           const std::function<void(WorkspaceApp&)>& change = {}) const {
    auto twin = std::make_unique<HeadlessWindow>(profile_.data_folder(),
                                                 std::map<std::string, std::string>{{"FERROWIN_VIEW", "settings"}},
                                                 [&](WorkspaceApp& app) {
                                                   set_settings_section_open(app.ui, "backup", backup_open);
                                                   if (change) change(app);
                                                 });
    twin->link_with(SyncStatus{});
    return twin;
  }
  // Where the Settings page with the Backup card open paints `notice`.
  std::optional<Rect> notice_place(const std::string& notice) const {
    return settings(true, [&](WorkspaceApp& app) { app.notice = notice; })->text_rect(notice);
  }
  // Where the sidebar's Inbox row paints its count.
  static std::optional<Rect> inbox_count(const HeadlessWindow& twin) {
    const std::optional<Rect> row = twin.sidebar_rect("Inbox");
    if (!row) return std::nullopt;
    std::optional<Rect> count;
    for (const PaintedText& text : twin.painted().all<PaintedText>()) {
      const Rect drawn = Rect::from_min_size(text.top_left, text.size);
      if (row->contains(drawn.center()) && drawn.center().x > row->center().x &&
          text.text.find_first_not_of("0123456789") == std::string::npos)
        count = drawn;
    }
    return count;
  }

  planner::testing::TemporaryDirectory files_;
};

TEST_F(BackupWindow, SaveTwiceThenOpenAndRestore) {
  Rect inbox_entry;
  Rect settings_entry;
  Palette palette;
  {
    const HeadlessWindow start(profile_.data_folder(), {});
    ASSERT_TRUE(start.sidebar_rect("Inbox") && start.sidebar_rect("Settings"));
    inbox_entry = *start.sidebar_rect("Inbox");
    settings_entry = *start.sidebar_rect("Settings");
    palette = start.palette();
  }
  Rect backup_header;
  Rect backup_title;
  Rect field;
  Rect save;
  Rect open;
  Rect save_text;
  {
    const std::unique_ptr<HeadlessWindow> twin = settings(false);
    HeadlessWindow& page = *twin;
    ASSERT_TRUE(page.rect("Backup") && page.text_rect("Backup"));
    backup_header = *page.rect("Backup");
    backup_title = *page.text_rect("Backup");
    page.click(backup_header.center());
    ASSERT_TRUE(page.rect(kPathHint) && page.rect("Save backup") && page.rect("Open backup"))
        << "the Backup card did not open";
    field = *page.rect(kPathHint);
    save = *page.rect("Save backup");
    open = *page.rect("Open backup");
    ASSERT_TRUE(page.text_rect("Save backup"));
    save_text = *page.text_rect("Save backup");
  }

  std::optional<testing::DrivenWindow> window = started_window();
  ASSERT_TRUE(window);
  ASSERT_TRUE(shows_sidebar(*window, inbox_entry, palette.background_alt)) << "no sidebar";

  // The sidebar footer's Settings, then the Backup card's header opens its path field and
  // buttons.
  ASSERT_TRUE(window->click_until(settings_entry.center(), showing_text_at(backup_title))) << "no Backup card";
  ASSERT_TRUE(window->click_until(backup_header.center(), showing_text_at(save_text)))
      << "the Backup card did not open";

  // The path typed into the field once it takes the keys, taken in (Open backup's hover shows
  // after it).
  const std::string path = files_.file("plan.json");
  ASSERT_TRUE(window->click_and_type(field, path)) << "the path field shows no path";
  ASSERT_TRUE(window->move_and_wait(open.center(), open)) << "the window took no input after the path";

  // Save backup: "Backup saved." (waited for while it shows: a notice times out), and the
  // file holds the owner's plan as pretty JSON.
  const std::optional<Rect> saved_notice = notice_place("Backup saved.");
  ASSERT_TRUE(saved_notice);
  EXPECT_TRUE(window->click_until(save.center(), showing_text_at(*saved_notice))) << "no \"Backup saved.\"";
  ASSERT_TRUE(planner::testing::eventually([&] { return std::filesystem::exists(path); })) << "no backup written";
  const std::string first = planner::testing::read_file(path);
  EXPECT_NE(first.find("\n  \"tasks\""), std::string::npos);
  const std::optional<Plan> saved_plan = owner_plan();
  ASSERT_TRUE(saved_plan);
  EXPECT_EQ(read_plan_file(path).value(), *saved_plan);

  // Again to the same path: the window says why not, the file stays as it was and no
  // temporary file is left beside it.
  auto directory = profile_directory_identity(profile_.profile());
  ASSERT_TRUE(directory.ok());
  const Status<AnyError> refused = write_plan_copy(path, *saved_plan, directory->identity());
  ASSERT_FALSE(refused.ok());
  const std::optional<Rect> refused_notice = notice_place("Could not save backup. " + refused.error().display());
  ASSERT_TRUE(refused_notice);
  EXPECT_TRUE(window->click_until(save.center(), showing_text_at(*refused_notice))) << "no refusal shown";
  EXPECT_EQ(planner::testing::read_file(path), first);
  EXPECT_EQ(planner::testing::directory_entries(files_.path().string()), (std::set<std::string>{"plan.json"}));

  // A task added elsewhere, read by the window (the Inbox's count changes); then Open backup
  // and Restore give the owner the saved plan back.
  const std::optional<RgbImage> unread = window->capture();
  ASSERT_TRUE(unread);
  ASSERT_EQ(profile_.quenmark({"task", "add", "Added after the backup"}).status, 0);
  ASSERT_TRUE(planner::testing::eventually([&] {
    const auto plan = owner_plan();
    return plan && plan->tasks.size() == saved_plan->tasks.size() + 1;
  }));
  std::optional<Rect> count;
  { count = inbox_count(*settings(true)); }
  ASSERT_TRUE(count) << "the layout has no count in the Inbox row";
  ASSERT_TRUE(window->capture_until(
      [&](const RgbImage& image) {
        return testing::shows_text_at(image, *count) && testing::area_differs(image, *unread, *count);
      },
      std::chrono::seconds(20)))
      << "the window did not read the task added elsewhere";

  Rect restore;
  Rect restore_label;
  {
    // Opened once the twin is linked, as the window opens it, so the dialog is based on the
    // confirmed plan and shows no plan-changed banner.
    const std::unique_ptr<HeadlessWindow> twin = settings(true);
    open_restore_confirmation(twin->app(), read_plan_file(path).value());
    twin->settle();
    const HeadlessWindow& dialog = *twin;
    ASSERT_TRUE(dialog.rect("Restore")) << "no Restore data dialog in the layout";
    restore = *dialog.rect("Restore");
    ASSERT_TRUE(dialog.text_rect_in("Restore", restore));
    restore_label = *dialog.text_rect_in("Restore", restore);
  }
  ASSERT_TRUE(window->click_until(open.center(), showing_text_at(restore_label))) << "no Restore data dialog";
  ASSERT_TRUE(window->move_and_wait(restore.center(), restore)) << "no Restore under the pointer";
  testing::write_png_rgb(testing::screen_artifact("window-restore-data.png"), *window->last());
  const Plan& expected = *saved_plan;
  EXPECT_TRUE(window->click_until(restore.center(), [&](const RgbImage&) {
    const auto plan = owner_plan();
    if (!plan) return false;
    Plan compared = *plan;
    compared.interface_scale = expected.interface_scale;
    compared.language = expected.language;
    return compared == expected;
  })) << "the owner does not hold the backup";
}

}  // namespace
}  // namespace planner::workspace
