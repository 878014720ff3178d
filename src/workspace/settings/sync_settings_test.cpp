/*
 * Tests the Sync section in three layers: the mapping from a SyncStatus to a SyncSectionView, the
 * content drawn alone from such a view, and the whole section drawn on a link to a scripted owner.
 * The first layer calls the functions directly; the others draw frames and read back the reported
 * widgets, the painted texts or the action a click asked for. Clicks go to the place where an
 * earlier frame reported the label, so a widget has to be drawn before a test can click it. The
 * fixtures read their status, link and flags anew on each frame, so a test changes a member, draws
 * again and looks at the result.
 */
#include "workspace/settings/sync_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "workspace/components/settings_section.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/settings/settings_view.h"
#include "workspace/testing/awaited_threads.h"
#include "workspace/testing/manual_job.h"
#include "workspace/testing/scripted_link.h"
#include "workspace/widgets/testing/widget_frames.h"

namespace planner::workspace {
namespace {

using testing::WidgetFrames;

// Configured for b.example, whose pair 1 is active; a.example holds an older pair.
SyncStatus status_with_pairs() {
  // The two maps run in parallel: position 1 under b.example is revision 9 in `copies` and "id-b1"
  // in `copy_ids`. `conflict` and `active_pair_id` name that same pair by position and by
  // identity, so a change to one of these fields has to be carried to the others.
  SyncStatus status;
  status.origin = "https://b.example";
  status.revision = 9;
  status.conflict = 1;
  status.active_pair_id = "id-b1";
  status.copies = {{"https://b.example", {5, 9}}, {"https://a.example", {4}}};
  status.copy_ids = {{"https://b.example", {"id-b0", "id-b1"}}, {"https://a.example", {"id-a0"}}};
  return status;
}

TEST(SyncSectionView, TheControlFollowsWhatTheStatusKnows) {
  struct Case {
    const char* name;
    SyncStatus status;
    SyncSectionView::Control control;
  };
  SyncStatus configured;
  configured.origin = "https://sync.example";
  SyncStatus broken_configuration;
  broken_configuration.issue = Issue::of(IssueKind::Config);
  // A conflict position with no `active_pair_id`: the choice has to name its pair by identity, so
  // the section falls back to "Sync now".
  SyncStatus conflict_without_identity = configured;
  conflict_without_identity.conflict = 0;
  const std::vector<Case> cases = {
      {"not configured", SyncStatus{}, SyncSectionView::Control::ConnectHint},
      {"refused configuration", broken_configuration, SyncSectionView::Control::None},
      {"configured", configured, SyncSectionView::Control::SyncNow},
      {"active pair", status_with_pairs(), SyncSectionView::Control::ConflictChoice},
      {"active pair of an owner without identities", conflict_without_identity, SyncSectionView::Control::SyncNow},
  };
  for (const Case& c : cases) EXPECT_EQ(sync_section_view(c.status, true, "").control, c.control) << c.name;

  const SyncSectionView view = sync_section_view(status_with_pairs(), true, "");
  EXPECT_EQ(view.conflict, (ConflictChoiceView{"https://b.example", 1, "id-b1"}));
  EXPECT_EQ(view.origin, "https://b.example");
}

TEST(SyncSectionView, SavedPairsAreGroupedByOriginNewestFirstAndNumberedFromOne) {
  LanguageScope english(Language::English);
  SyncStatus status = status_with_pairs();
  // The origin stays in `copy_ids` with an empty list, so position 0 has a revision but no
  // identity. The row is still expected, with nullopt in place of the identity.
  status.copy_ids["https://a.example"].clear();  // an owner that reports no identity for it
  const SyncSectionView view = sync_section_view(status, true, "");
  // a.example comes first although the status lists b.example first, and within b.example position
  // 1 precedes position 0. The title shows the position plus one: position 1 reads "copy 2" with
  // revision 9, while the row itself keeps 1.
  const std::vector<SavedPairRow> expected = {
      {"https://a.example", 0, "https://a.example \u00b7 copy 1 \u00b7 revision 4", std::nullopt},
      {"https://b.example", 1, "https://b.example \u00b7 copy 2 \u00b7 revision 9", "id-b1"},
      {"https://b.example", 0, "https://b.example \u00b7 copy 1 \u00b7 revision 5", "id-b0"},
  };
  EXPECT_EQ(view.saved_pairs, expected);

  LanguageScope russian(Language::Russian);
  EXPECT_EQ(saved_pair_title("https://a.example", 0, 4), "https://a.example \u00b7 копия 1 \u00b7 ревизия 4");

  SyncStatus configured;
  configured.origin = "https://sync.example";
  EXPECT_TRUE(sync_section_view(configured, true, "").saved_pairs.empty()) << "no Saved versions without pairs";
}

TEST(SyncSectionView, TheExportPathIsTrimmedAndNeededByTheExportButtons) {
  struct Case {
    const char* path;
    bool actions_enabled;
    const char* trimmed;
    bool export_enabled;
  };
  // Tabs and line breaks are trimmed as well as spaces. In the last row the path is usable and
  // only the disabled actions turn the export off, so trimming doesn't depend on them.
  const Case cases[] = {
      {" out.json ", true, "out.json", true},
      {"   ", true, "", false},
      {"", true, "", false},
      {"\tout.json\n", false, "out.json", false},
  };
  for (const Case& c : cases) {
    const SyncSectionView view = sync_section_view(status_with_pairs(), c.actions_enabled, c.path);
    EXPECT_EQ(view.export_path, c.trimmed) << '"' << c.path << '"';
    EXPECT_EQ(view.export_enabled, c.export_enabled) << '"' << c.path << '"';
  }
}

// The section content drawn alone, its clicks caught.
class SyncSettingsContent : public ::testing::Test {
 protected:
  testing::FrameBody body() {
    return [this](GuiContext&, Ui& ui) {
      // The view is rebuilt from the members on each frame, while the field edits `export_path`
      // itself; what is typed in one frame reaches the view in the next.
      auto asked = show_sync_settings(ui, sync_section_view(status, enabled, export_path), export_path);
      // Only a frame that asks for something overwrites `requested`, so the action outlives the
      // extra frame drawn by click(). A test that clicks more than once has to reset it in
      // between.
      if (asked) requested = std::move(asked);
    };
  }
  // Draws twice, so that what a test reads or clicks comes from a frame that already had one with
  // the same members before it.
  void show() {
    frames.frame(body());
    frames.frame(body());
  }
  // The widgets reported with the label, in drawing order.
  std::vector<AccessEntry> widgets(std::string_view label) {
    // Copies of the entries, so the result still holds after further frames are drawn.
    std::vector<AccessEntry> found;
    for (const AccessEntry& entry : frames.state().accessibility.entries()) {
      if (entry.label == label) found.push_back(entry);
    }
    return found;
  }
  // Clicks the nth widget with the label; false when there is none.
  bool click(std::string_view label, std::size_t nth = 0) {
    const std::vector<AccessEntry> found = widgets(label);
    if (found.size() <= nth) return false;
    frames.click(found[nth].rect.center(), body());
    // One more frame after the click, so that entries and texts read next show its effect, such as
    // the rows under an unfolded "Saved versions".
    frames.frame(body());
    return true;
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const PaintedText& text : frames.painted().all<PaintedText>()) out.push_back(text.text);
    return out;
  }
  // Compares whole painted texts, so part of a longer line doesn't count.
  bool shows(std::string_view text) {
    for (const std::string& painted : texts()) {
      if (painted == text) return true;
    }
    return false;
  }

  LanguageScope english{Language::English};
  WidgetFrames frames{{800, 900}};
  SyncStatus status = status_with_pairs();
  bool enabled = true;
  // The blanks around the path let the export cases show that the action carries the trimmed
  // "out.json".
  std::string export_path = " out.json ";
  std::optional<SettingsAction> requested;
};

TEST_F(SyncSettingsContent, EachButtonAsksForItsActionWithThePairItBelongsTo) {
  show();
  // The export buttons are drawn only once this header is unfolded.
  ASSERT_TRUE(click("Saved versions"));
  struct Case {
    const char* label;
    std::size_t nth;
    SettingsAction expected;
  };
  // `nth` counts the buttons of one label down the saved rows: 0 is a.example, 1 is b.example copy
  // 2 and 2 is b.example copy 1. The third "Export local" therefore belongs to "id-b0" at position
  // 0, not to the active pair.
  const std::vector<Case> cases = {
      {"Keep local", 0, SettingsAction{SettingsAction::Resolve{"https://b.example", "id-b1", 1, Resolution::Local}}},
      {"Use server", 0, SettingsAction{SettingsAction::Resolve{"https://b.example", "id-b1", 1, Resolution::Server}}},
      {"Export local", 0,
       SettingsAction{SettingsAction::ExportPair{"https://a.example", "id-a0", "out.json", 0, Resolution::Local}}},
      {"Export server", 1,
       SettingsAction{SettingsAction::ExportPair{"https://b.example", "id-b1", "out.json", 1, Resolution::Server}}},
      {"Export local", 2,
       SettingsAction{SettingsAction::ExportPair{"https://b.example", "id-b0", "out.json", 0, Resolution::Local}}},
  };
  for (const Case& c : cases) {
    // Without this a button that asks for nothing could pass on the action of the case before.
    requested.reset();
    ASSERT_TRUE(click(c.label, c.nth)) << c.label;
    EXPECT_EQ(requested, c.expected) << c.label << " " << c.nth;
  }

  status.conflict.reset();
  status.active_pair_id.reset();
  show();
  requested.reset();
  EXPECT_TRUE(widgets("Keep local").empty());
  ASSERT_TRUE(click("Sync now"));
  EXPECT_EQ(requested, SettingsAction{SettingsAction::SyncNow{}});
}

TEST_F(SyncSettingsContent, NoButtonActsWhileActionsAreDisabledOrThePathIsBlank) {
  show();
  ASSERT_TRUE(click("Saved versions"));
  export_path = "   ";
  show();
  for (const char* label : {"Export local", "Export server"}) {
    // click() returns true for a disabled button too, since it is still drawn and reported;
    // `requested` tells whether it acted. It is never reset in this test, so a single action from
    // any click would fail the checks after it.
    ASSERT_TRUE(click(label)) << label;
    EXPECT_FALSE(requested.has_value()) << label << " with a blank path";
  }
  // With a usable path again, only the disabled flag can hold the export buttons back.
  export_path = "out.json";
  enabled = false;
  show();
  for (const char* label : {"Keep local", "Use server", "Export local", "Export server"}) {
    ASSERT_TRUE(click(label)) << label;
    EXPECT_FALSE(requested.has_value()) << label << " while disabled";
  }
  status.conflict.reset();
  show();
  ASSERT_TRUE(click("Sync now"));
  EXPECT_FALSE(requested.has_value());
}

TEST_F(SyncSettingsContent, WhatTheSectionSaysForEachState) {
  // The other tests of this fixture look only at reported widgets; this one reads painted texts.
  frames.record(true);
  SyncStatus unconfigured;
  status = unconfigured;
  show();
  EXPECT_EQ(texts(), (std::vector<std::string>{
                         "Sync is not configured.",
                         "To connect, set QUENMARK_SYNC_URL and QUENMARK_TOKEN_FILE before starting.",
                     }));

  // Still without an origin, but the configuration issue now replaces both lines of the connect
  // hint.
  status.issue = Issue::of(IssueKind::Config);
  show();
  EXPECT_EQ(texts(), std::vector<std::string>{
                         "Set an HTTPS origin and token file in QUENMARK_SYNC_URL and QUENMARK_TOKEN_FILE."});

  status = status_with_pairs();
  status.copy_ids["https://a.example"].clear();
  show();
  ASSERT_TRUE(click("Saved versions"));
  for (const char* text :
       {"https://b.example", "Choose which plan to keep.",
        "Both versions are saved. Using the server version replaces the current local plan.",
        "https://a.example \u00b7 copy 1 \u00b7 revision 4",
        "Restart the workspace owner with the updated app to export this pair.", "ID: id-b1", "ID: id-b0"}) {
    EXPECT_TRUE(shows(text)) << text;
  }
  EXPECT_FALSE(shows("ID: id-a0"));
  // Three pairs are saved; the two of b.example keep their buttons, and a.example shows the
  // restart text instead.
  EXPECT_EQ(widgets("Export local").size(), 2u) << "none for the pair without an identity";
  EXPECT_TRUE(widgets("Sync now").empty());
}

// The section as the settings page draws it, on a link to a scripted owner.
class SyncSection : public ::testing::Test {
 protected:
  SyncSection() {
    SyncStatus status;
    status.origin = "https://sync.example";
    status.revision = 7;
    app_.link.emplace(testing::scripted_link(owner_, status, frames_.context().repaint_handle(), events_));
    app_.services.start_thread = threads_.starter();
    // The frames work on the app's own UI state, which is why widget() can look labels up in
    // `app_.ui`.
    frames_.use_state(app_.ui);
    frames_.record(true);
  }
  testing::FrameBody body() {
    return [this](GuiContext& context, Ui& ui) { show_sync_section(edits_, context, ui); };
  }
  const AccessEntry* widget(std::string_view label) { return app_.ui.accessibility.find_label(label); }
  bool shows(std::string_view text) {
    for (const PaintedText& painted : frames_.painted().all<PaintedText>()) {
      if (painted.text == text) return true;
    }
    return false;
  }

  // Members are destroyed in reverse order: `threads_` goes first, while the app and the owner its
  // threads may use still exist, and `edits_` goes before the `app_` it refers to.
  LanguageScope english_{Language::English};
  WidgetFrames frames_{{800, 600}};
  std::shared_ptr<testing::ScriptedOwner> owner_ = std::make_shared<testing::ScriptedOwner>();
  std::optional<Sender<WorkspaceEvent>> events_;
  WorkspaceApp app_;
  WorkspaceEdits edits_{app_};
  AwaitedThreads threads_;
};

TEST_F(SyncSection, ClosedAtFirstThenStartsTheActionItsButtonAsksFor) {
  frames_.frame(body());
  ASSERT_NE(widget("Sync"), nullptr);
  EXPECT_EQ(widget("Sync now"), nullptr) << "closed at first";
  frames_.click(widget("Sync")->rect.center(), body());
  frames_.frame(body());
  ASSERT_NE(widget("Sync now"), nullptr);

  // A read under way that the test never answers, not stale at first, so that the click alone can
  // mark it stale.
  testing::ManualJob<ConfirmedRead> read;
  app_.link->read_job = ReadJob{std::move(*read.job), false};
  frames_.click(widget("Sync now")->rect.center(), body());
  ASSERT_TRUE(app_.link->action_job.has_value());
  EXPECT_TRUE(app_.link->read_job->stale) << "a read already on its way may predate the action";
  EXPECT_FALSE(app_.link->action_resolves);
  // The pending action itself blocks further ones until its reply is taken.
  EXPECT_FALSE(settings_actions_enabled(*app_.link));
  // The job runs on a started thread, so the reply is awaited, for 30 seconds at most; the owner's
  // requests are read only after it.
  auto reply = recv_job_reply(*app_.link->action_job, std::chrono::seconds(30));
  ASSERT_TRUE(reply.ok() && reply->has_value());
  EXPECT_TRUE(std::holds_alternative<SyncRequested>(**reply));
  EXPECT_EQ(owner_->requests, std::vector<Request::Kind>{Request::Kind::SyncNow});
}

TEST_F(SyncSection, AbsentWithoutALinkAndDisabledWhileASaveIsOpen) {
  // Unfolds the section through its stored state, without a click on the header.
  set_settings_section_open(app_.ui, "sync", true);
  for (const SaveState held : {SaveState::OutcomeUnknown, SaveState::Reading}) {
    app_.link->save_state = held;
    frames_.frame(body());
    // The button stays drawn in both save states; only its action is held back.
    ASSERT_NE(widget("Sync now"), nullptr);
    frames_.click(widget("Sync now")->rect.center(), body());
    EXPECT_FALSE(app_.link->action_job.has_value());
  }
  app_.link.reset();
  frames_.frame(body());
  EXPECT_EQ(widget("Sync"), nullptr);
  EXPECT_TRUE(frames_.painted().all<PaintedText>().empty());
}

TEST_F(SyncSection, ALanguageSwitchChangesTheStatusLineOnTheNextFrameWithoutARead) {
  set_settings_section_open(app_.ui, "sync", true);
  frames_.frame(body());
  EXPECT_TRUE(shows("Synced \u00b7 revision 7"));
  {
    // The inner scope ends with the block. The line has to be worded at drawing time from the
    // status already held, as the two checks below rule out a read.
    LanguageScope russian(Language::Russian);
    frames_.frame(body());
    EXPECT_TRUE(shows("Синхронизировано \u00b7 ревизия 7"));
  }
  EXPECT_FALSE(app_.link->read_job.has_value());
  EXPECT_EQ(owner_->status_calls.load(), 0);
}

}  // namespace
}  // namespace planner::workspace
