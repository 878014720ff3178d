/*
 * Shows the sync conflict banner and leads from it to the Sync section of Settings.
 * conflict_banner_row decides whether the banner appears, and show_conflict_banner draws it
 * without checking again.
 */
#include "workspace/components/conflict_banner.h"

#include "model/language.h"
#include "workspace/app/set_view.h"
#include "workspace/components/settings_section.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/measured_row.h"

namespace planner::workspace {

void show_conflict_banner(WorkspaceEdits& edits, Ui& ui) {
  // Built before the row because both items need it: the text takes its height, the second item
  // draws it.
  const Button open = plain_button(bilingual("Открыть настройки синхронизации", "Open sync settings"));
  MeasuredWrappingRow row(ui, "conflict-banner");
  row.item([&](Ui& item) {
    // As high as the button, so that the text stands level with the button's.
    (void)wrapped_sensing_label(
        item, bilingual("Локальный и серверный планы различаются.", "The local and server plans differ."),
        item.style().font(TextStyle::Body), read_palette().text, Sense::Hover, button_size(item, open).y);
  });
  row.item([&](Ui& item) {
    if (!add_button(item, open).clicked) return;
    set_settings_section_open(item.state(), "sync", true);
    edits.set_view(ViewKind::Settings);
  });
}

void conflict_banner_row(WorkspaceEdits& edits, Ui& ui) {
  const WorkspaceApp& app = edits.app();
  // The link is tested before its status is read. `conflict` counts as soon as it holds a value,
  // even 0.
  if (app.view.kind() == ViewKind::Settings || !app.link || !app.link->sync_status.conflict) return;
  show_conflict_banner(edits, ui);
}

}  // namespace planner::workspace
