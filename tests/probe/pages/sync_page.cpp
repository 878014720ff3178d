// The Sync section of the settings page in three states, each in its own card: an active
// conflict with archived pairs of two servers (one pair without an identity), a server in
// step with actions held, and no server configured; the conflict banner above them.

#include <string>

#include "model/language.h"
#include "tests/probe/probe_pages.h"
#include "workspace/components/conflict_banner.h"
#include "workspace/components/settings_section.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/settings/sync_settings.h"
#include "workspace/widgets/row_layout.h"

namespace planner::workspace::probe {

namespace {

SyncStatus conflict_status() {
  SyncStatus status;
  status.origin = "https://sync.example.org";
  status.revision = 12;
  status.conflict = 1;
  status.active_pair_id = "9f2c4e1a7b";
  status.copies = {{"https://sync.example.org", {7, 12}}, {"https://old.example.org", {3}}};
  status.copy_ids = {{"https://sync.example.org", {"5d0e93bc21", "9f2c4e1a7b"}}};
  return status;
}

SyncStatus synced_status() {
  SyncStatus status;
  status.origin = "https://sync.example.org";
  status.revision = 12;
  return status;
}

void section(Ui& ui, const char* identifier, const SyncStatus& status, bool enabled, std::string& export_path) {
  set_settings_section_open(ui.state(), identifier, true);
  settings_section_card(ui, identifier, [&](Ui& card) {
    (void)settings_section_start(card, identifier, bilingual("Синхронизация", "Sync"), [&](Ui& content) {
      (void)show_sync_settings(content, sync_section_view(status, enabled, export_path), export_path);
    });
  });
}

}  // namespace

void show_sync_page(Ui& ui, const PageContext&) {
  WorkspaceApp app;
  WorkspaceEdits edits(app);
  show_conflict_banner(edits, ui);
  add_space(ui, 8);
  std::string export_path = "  ~/plan-copy.json ";
  section(ui, "sync-conflict", conflict_status(), true, export_path);
  std::string held_path;
  section(ui, "sync-held", synced_status(), false, held_path);
  std::string unconfigured_path;
  section(ui, "sync-off", SyncStatus{}, true, unconfigured_path);
}

}  // namespace planner::workspace::probe
