/*
 * Saves the plan held in app.model to a file and reads such a file back, both started by two
 * buttons under one path field. The field edits settings().backup_path in place and is drawn
 * before the buttons, so a click works with the text as it stands in that frame, trimmed. Saving
 * also hands over the identity of the profile shown, so that its directory can be refused as a
 * destination. Opening only stages the plan it read for confirmation, and failures of either end
 * as a notice.
 */
#include "workspace/settings/backups.h"

#include <algorithm>
#include <optional>
#include <string>

#include "base/text.h"
#include "model/language.h"
#include "profile/profile_directory.h"
#include "profile/profile_identity.h"
#include "profile/profile_loading.h"
#include "workspace/components/confirmation_saves.h"
#include "workspace/components/settings_section.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/text/text_field.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

// An upper limit, not a fixed width: a body 300 wide gets a field of 300, one 800 wide a field of
// 395.
constexpr float kPathFieldWidth = 395;

// The profile the window shows, whose directory no copy may be written into: the owner's,
// or without one (screenshot mode, not connected yet) the default profile's, when it exists.
std::optional<ProfileIdentity> shown_profile(const WorkspaceApp& app) {
  if (app.link) return app.link->client->profile_identity();
  const Result<std::string, IoError> folder = data_directory();
  // Without a data directory or a default profile there is no identity to compare with, and the
  // save goes ahead without one.
  if (!folder.ok()) return std::nullopt;
  const Result<ProfileDirectory, IoError> directory = profile_directory_identity(folder.value());
  return directory.ok() ? std::optional<ProfileIdentity>(directory->identity()) : std::nullopt;
}

}  // namespace

void save_backup(WorkspaceEdits& edits) {
  const WorkspaceApp& app = edits.app();
  const std::string path = trim_unicode(app.settings.backup_path);
  if (path.empty()) {
    edits.show_notice(bilingual("Укажите путь для резервной копии.", "Enter a backup path."));
    return;
  }
  const Status<AnyError> written = write_plan_copy(path, app.model, shown_profile(app));
  if (written.ok())
    edits.show_notice(bilingual("Резервная копия сохранена.", "Backup saved."));
  else
    edits.show_notice(bilingual("Не удалось сохранить копию. ", "Could not save backup. ") + written.error().display());
}

void open_backup_copy(WorkspaceEdits& edits) {
  const WorkspaceApp& app = edits.app();
  Result<Plan, AnyError> read = read_plan_file(trim_unicode(app.settings.backup_path));
  // An empty path is not caught beforehand as it is when saving; the reader's own error is shown
  // for it. Returning here leaves a plan staged earlier in place.
  if (!read.ok()) {
    edits.show_notice(bilingual("Не удалось открыть копию. ", "Could not open backup. ") + read.error().display());
    return;
  }
  edits.open_restore_confirmation(std::move(read).value());
}

namespace {

// "Save backup" and "Open backup", in one row while they fit.
void backup_buttons(Ui& ui, WorkspaceEdits& edits) {
  // Each button's width is announced through next() before the button is drawn, so that the row
  // can still move it to a new line.
  WrappingRow row(ui);
  const Button save = plain_button(bilingual("Сохранить копию", "Save backup"));
  const Button open = plain_button(bilingual("Открыть копию", "Open backup"));
  row.next(button_size(ui, save).x);
  if (add_button(ui, save).clicked) save_backup(edits);
  row.next(button_size(ui, open).x);
  if (add_button(ui, open).clicked) open_backup_copy(edits);
}

}  // namespace

void show_backup_settings(Ui& ui, std::string_view title, WorkspaceEdits& edits) {
  (void)settings_section_start(ui, "backup", title, [&](Ui& body) {
    const TextFieldOptions path_field{.hint = bilingual("Путь к файлу .json", "Path to a .json file"),
                                      .width = std::min(body.available_width(), kPathFieldWidth)};
    (void)text_field(body, "backup-path", edits.settings().backup_path, path_field);
    backup_buttons(body, edits);
  });
}

}  // namespace planner::workspace
