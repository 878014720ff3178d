/*
 * Opens the name dialog for a project, a subproject or a board column. The openers differ only in
 * the dialog's kind and starting texts.
 */
#include "workspace/central/name_dialog_openers.h"

#include <utility>

namespace planner::workspace {

namespace {

void open_name_dialog(WorkspaceApp& app, NameDialog dialog) {
  // Keeps the link's confirmed marker from the moment of opening; without a link, a base left by
  // an earlier editor is cleared.
  app.editor_base = app.link ? std::optional<Marker>(app.link->confirmed.marker) : std::nullopt;
  app.name_dialog = std::move(dialog);
}

}  // namespace

void open_project_name_dialog(WorkspaceApp& app, const Project& project) {
  open_name_dialog(app, NameDialog{NameDialog::EditProject{project.id}, project.name, project.description});
}

void open_subproject_name_dialog(WorkspaceApp& app, RecordId parent) {
  open_name_dialog(app, NameDialog{NameDialog::NewProject{true, parent}, {}, {}});
}

void open_new_project_dialog(WorkspaceApp& app) { open_name_dialog(app, NameDialog{NameDialog::NewProject{}, {}, {}}); }

void open_new_column_dialog(WorkspaceApp& app) { open_name_dialog(app, NameDialog{NameDialog::BoardColumn{}, {}, {}}); }

}  // namespace planner::workspace
