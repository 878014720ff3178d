/*
 * Draws the Sync section from a SyncSectionView and turns a click into at most one SettingsAction.
 * The drawing functions share one `requested` slot, which they fill but never act on.
 * show_sync_section() computes the view from the link, draws the card and starts the action once
 * drawing is done. The export path is the one value that drawing edits in place.
 */
#include "workspace/settings/sync_settings.h"

#include "model/language.h"
#include "workspace/components/settings_section.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/settings/settings_view.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/collapsing_section.h"
#include "workspace/widgets/gated_controls.h"
#include "workspace/widgets/id_scope.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/measured_row.h"
#include "workspace/widgets/text/text_field.h"

namespace planner::workspace {

namespace {

// Names both the card and its open flag; code that opens the section from elsewhere has to use the
// same id.
constexpr const char* kSectionId = "sync";

FontChoice body_font(const Ui& ui) { return ui.style().font(TextStyle::Body); }

// A plain button that takes no click while `enabled` is false.
bool action_button(Ui& ui, bool enabled, const char* text) {
  // Stays false unless the button inside the scope reports a click in this frame.
  bool clicked = false;
  gated_scope(ui, enabled, [&](Ui& scope) { clicked = add_button(scope, plain_button(text)).clicked; });
  return clicked;
}

// Needs `view.conflict`, which sync_section_view() sets exactly when it picks ConflictChoice.
void show_conflict_choice(Ui& ui, const SyncSectionView& view, std::optional<SettingsAction>& requested) {
  const ConflictChoiceView& pair = *view.conflict;
  MeasuredWrappingRow row(ui, "conflict-choice");
  const auto choice = [&](const char* text, Resolution side) {
    row.item([&](Ui& item) {
      if (action_button(item, view.actions_enabled, text)) {
        // The action carries the pair's id and index along with the side, so it names the pair
        // that was on screen when the user clicked.
        requested = SettingsAction{SettingsAction::Resolve{pair.origin, pair.pair_id, pair.index, side}};
      }
    });
  };
  choice(bilingual("Оставить локальный", "Keep local"), Resolution::Local);
  choice(bilingual("Использовать серверный", "Use server"), Resolution::Server);
}

// Needs `pair.pair_id`; show_pair_export() skips rows without one.
void show_conflict_export(Ui& ui, const SyncSectionView& view, const SavedPairRow& pair,
                          std::optional<SettingsAction>& requested) {
  // Each pair draws the same row and button names, so the pair's id is what keeps their widget ids
  // apart.
  const IdScope scope(*pair.pair_id);
  MeasuredWrappingRow row(ui, "conflict-export");
  const auto side_button = [&](const char* text, Resolution side) {
    row.item([&](Ui& item) {
      // `export_enabled` also requires a path, so these buttons stay off while the field is empty
      // or holds only white space.
      if (action_button(item, view.export_enabled, text)) {
        requested =
            SettingsAction{SettingsAction::ExportPair{pair.origin, *pair.pair_id, view.export_path, pair.index, side}};
      }
    });
  };
  side_button(bilingual("Экспорт локального", "Export local"), Resolution::Local);
  side_button(bilingual("Экспорт серверного", "Export server"), Resolution::Server);
}

void show_pair_export(Ui& ui, const SyncSectionView& view, std::string& export_path,
                      std::optional<SettingsAction>& requested) {
  const Palette palette = read_palette();
  TextFieldOptions field;
  field.hint = bilingual("Путь для экспорта .json", "Export path for .json");
  (void)text_field(ui, "sync-export-path", export_path, field);
  // All pairs share the one path field above, so a user exporting several has to change the path
  // between them.
  for (const SavedPairRow& pair : view.saved_pairs) {
    (void)wrapped_label(ui, pair.title, body_font(ui), palette.text);
    // Without an id there is nothing to name the pair by, so the row offers advice in place of
    // buttons.
    if (!pair.pair_id) {
      (void)wrapped_label(ui, restart_owner_text(), body_font(ui), palette.text_secondary);
      continue;
    }
    (void)text_label(ui, "ID: " + *pair.pair_id, body_font(ui), palette.text_secondary);
    show_conflict_export(ui, view, pair, requested);
  }
}

}  // namespace

// Returns the action clicked in this frame, or nothing. `export_path` is the text being edited,
// while actions take the trimmed copy in `view`.
std::optional<SettingsAction> show_sync_settings(Ui& ui, const SyncSectionView& view, std::string& export_path) {
  const Palette palette = read_palette();
  std::optional<SettingsAction> requested;
  if (view.origin) (void)wrapped_label(ui, *view.origin, body_font(ui), palette.text);
  (void)wrapped_label(ui, view.status_line, body_font(ui), palette.text);
  switch (view.control) {
    case SyncSectionView::Control::None:
      break;
    case SyncSectionView::Control::ConnectHint:
      (void)wrapped_label(ui, connect_hint_text(), body_font(ui), palette.text_secondary);
      break;
    case SyncSectionView::Control::ConflictChoice:
      (void)wrapped_label(ui, conflict_explanation_text(), body_font(ui), palette.text);
      show_conflict_choice(ui, view, requested);
      break;
    case SyncSectionView::Control::SyncNow:
      if (action_button(ui, view.actions_enabled, bilingual("Синхронизировать", "Sync now"))) {
        requested = SettingsAction{SettingsAction::SyncNow{}};
      }
      break;
  }
  // Independent of the control above: archived pairs can be exported with or without an open
  // conflict.
  if (!view.saved_pairs.empty()) {
    (void)collapsing_section(ui, bilingual("Сохранённые версии", "Saved versions"),
                             [&](Ui& body) { show_pair_export(body, view, export_path, requested); });
  }
  // A disabled button takes no click, but the view is the rule.
  if (!view.actions_enabled) requested.reset();
  return requested;
}

void show_sync_section(WorkspaceEdits& edits, GuiContext&, Ui& ui) {
  const WorkspaceApp& app = edits.app();
  // Without a worker link there is no status to show, so not even the card is drawn.
  if (!app.link) return;
  const WorkerLink& link = *app.link;
  // A snapshot for this frame with its own copy of the path: text typed during this frame reaches
  // the export buttons in the next one.
  const SyncSectionView view =
      sync_section_view(link.sync_status, settings_actions_enabled(link), app.sync_settings.export_path);
  std::optional<SettingsAction> requested;
  settings_section_card(ui, kSectionId, [&](Ui& card) {
    (void)settings_section_start(card, kSectionId, bilingual("Синхронизация", "Sync"), [&](Ui& content) {
      requested = show_sync_settings(content, view, edits.sync_settings().export_path);
    });
  });
  // Started only after the card is complete, so the whole section shows one state within a frame.
  if (requested) edits.start_settings_action(std::move(*requested));
}

}  // namespace planner::workspace
