/*
 * Drives the conflict banner through the whole central view, over a scripted link whose status
 * reports a conflict. The tests look for the banner's text, follow its button into Settings, and
 * then remove first the conflict and then the link.
 */
#include "workspace/components/conflict_banner.h"

#include <gtest/gtest.h>

#include <memory>

#include "workspace/central/testing/central_frames.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/testing/awaited_threads.h"
#include "workspace/testing/scripted_link.h"

namespace planner::workspace {
namespace {

constexpr const char* kBanner = "The local and server plans differ.";

class ConflictBanner : public ::testing::Test {
 protected:
  ConflictBanner() {
    SyncStatus status;
    status.origin = "https://sync.example";
    // 0 is a value, so a conflict is reported; only reset() takes it away.
    status.conflict = 0;
    status.active_pair_id = "ab12";
    status.copies = {{"https://sync.example", {3}}};
    status.copy_ids = {{"https://sync.example", {"ab12"}}};
    central_.app.link.emplace(testing::scripted_link(owner_, status, RepaintHandle::detached(), events_));
    central_.app.services.start_thread = threads_.starter();
  }

  LanguageScope english_{Language::English};
  testing::CentralFrames central_;
  std::shared_ptr<testing::ScriptedOwner> owner_ = std::make_shared<testing::ScriptedOwner>();
  std::optional<Sender<WorkspaceEvent>> events_;
  // Declared last, so destroyed first, before the owner and the app.
  AwaitedThreads threads_;
};

TEST_F(ConflictBanner, OpensSettingsWithSyncUnfoldedEvenAfterItWasFolded) {
  // Sync was opened and folded again on an earlier visit.
  central_.app.view = ViewKind::Settings;
  central_.show();
  central_.click(central_.accessibility().find_label("Sync")->rect.center());
  central_.show();
  ASSERT_NE(central_.accessibility().find_label("Keep local"), nullptr);
  EXPECT_EQ(central_.text(kBanner), std::nullopt) << "not on Settings";
  // The second click folds the section again, so the unfolded state seen at the end can only come
  // from the banner's button.
  central_.click(central_.accessibility().find_label("Sync")->rect.center());
  central_.show();
  ASSERT_EQ(central_.accessibility().find_label("Keep local"), nullptr);

  central_.app.view = ViewKind::Today;
  central_.show();
  ASSERT_TRUE(central_.text(kBanner).has_value());
  central_.click(central_.centre_of("Open sync settings"));
  EXPECT_EQ(central_.app.view.kind(), ViewKind::Settings);
  // The click changes the view, but the Settings controls exist only once another frame has been
  // shown.
  central_.show();
  EXPECT_EQ(central_.text(kBanner), std::nullopt);
  EXPECT_NE(central_.accessibility().find_label("Keep local"), nullptr) << "Sync unfolded";
  EXPECT_NE(central_.accessibility().find_label("Use server"), nullptr);
}

TEST_F(ConflictBanner, GoneOnceTheOwnerReportsNoConflict) {
  for (const ViewKind kind : {ViewKind::Today, ViewKind::Inbox, ViewKind::Board}) {
    central_.app.view = kind;
    central_.show();
    EXPECT_TRUE(central_.text(kBanner).has_value()) << static_cast<int>(kind);
  }
  central_.app.link->sync_status.conflict.reset();
  central_.show();
  EXPECT_EQ(central_.text(kBanner), std::nullopt);
  // The conflict is already gone here; this step shows that the view also draws without a link to
  // read a status from.
  central_.app.link.reset();
  central_.show();
  EXPECT_EQ(central_.text(kBanner), std::nullopt);
}

}  // namespace
}  // namespace planner::workspace
