/*
 * Turns the last read sync status into plain values for the Sync section, without drawing or
 * starting anything. sync_section_view() picks the one control that fits the state, copies what a
 * conflict choice needs and lists the archived pairs. The texts follow the current language at the
 * time of the call.
 */
#include "workspace/settings/sync_section_view.h"

#include "base/text.h"
#include "model/language.h"
#include "workspace/planning/sync_status_line.h"

namespace planner::workspace {

namespace {

SyncSectionView::Control control_for(const SyncStatus& status) {
  // With no origin, an issue hides the hint, since the status line already reports the problem.
  if (!status.origin) return status.issue ? SyncSectionView::Control::None : SyncSectionView::Control::ConnectHint;
  // A conflict without a pair id cannot be settled from here and falls through to "Sync now".
  if (status.conflict && status.active_pair_id) return SyncSectionView::Control::ConflictChoice;
  return SyncSectionView::Control::SyncNow;
}

std::vector<SavedPairRow> saved_pairs(const SyncStatus& status) {
  std::vector<SavedPairRow> rows;
  for (const auto& [origin, revisions] : status.copies) {
    const auto ids = status.copy_ids.find(origin);
    // Counts down for newest first: three revisions give 2, 1, 0. An empty list ends at once.
    for (std::size_t at = revisions.size(); at-- > 0;) {
      SavedPairRow row{origin, at, saved_pair_title(origin, at, revisions[at]), std::nullopt};
      // The ids may be absent or fewer than the revisions; such a row keeps no id.
      if (ids != status.copy_ids.end() && at < ids->second.size()) row.pair_id = ids->second[at];
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

}  // namespace

SyncSectionView sync_section_view(const SyncStatus& status, bool actions_enabled, std::string_view export_path) {
  SyncSectionView view;
  view.origin = status.origin;
  view.status_line = sync_status_text(status);
  view.control = control_for(status);
  if (view.control == SyncSectionView::Control::ConflictChoice) {
    // control_for() returns ConflictChoice only when origin, conflict and pair id are all set, so
    // these reads are valid.
    view.conflict = ConflictChoiceView{*status.origin, *status.conflict, *status.active_pair_id};
  }
  view.saved_pairs = saved_pairs(status);
  view.actions_enabled = actions_enabled;
  view.export_path = trim_unicode(export_path);
  view.export_enabled = actions_enabled && !view.export_path.empty();
  return view;
}

std::string saved_pair_title(std::string_view origin, std::uint64_t index, std::uint64_t revision) {
  // The index counts from zero, the title from one: index 0 reads "copy 1".
  const std::string number = std::to_string(index + 1);
  const std::string at_revision = std::to_string(revision);
  return std::string(origin) + (is_english() ? " \u00b7 copy " : " \u00b7 копия ") + number +
         (is_english() ? " \u00b7 revision " : " \u00b7 ревизия ") + at_revision;
}

const char* connect_hint_text() {
  return bilingual("Для подключения задайте QUENMARK_SYNC_URL и QUENMARK_TOKEN_FILE перед запуском.",
                   "To connect, set QUENMARK_SYNC_URL and QUENMARK_TOKEN_FILE before starting.");
}

const char* conflict_explanation_text() {
  return bilingual("Обе версии сохранены. Выбор серверной версии заменит текущий локальный план.",
                   "Both versions are saved. Using the server version replaces the current local plan.");
}

const char* restart_owner_text() {
  return bilingual("Для экспорта перезапустите владельца плана с новой версией приложения.",
                   "Restart the workspace owner with the updated app to export this pair.");
}

}  // namespace planner::workspace
