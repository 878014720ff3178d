/*
 * Passes the calls that components and views make on to free functions, adding the application
 * state held by reference as the first argument. Most of those functions share the member's name;
 * save_task goes to save_task_with_undo, show_notice and select_task write a field directly, and
 * start_settings_action hands over the owner link instead of the whole state. Tasks, plans, texts
 * and dialogs taken by value are moved along, so a caller that gives up its own copy pays for no
 * second one.
 */
#include "workspace/components/workspace_edits.h"

#include <utility>

#include "workspace/app/set_view.h"
#include "workspace/components/completion_toggle.h"
#include "workspace/components/confirmation_saves.h"
#include "workspace/components/focus_controls.h"
#include "workspace/components/focus_timer_tick.h"
#include "workspace/components/name_dialog_openers.h"
#include "workspace/components/name_dialog_saves.h"
#include "workspace/components/new_task_editor.h"
#include "workspace/components/planner_entry.h"
#include "workspace/components/project_menu.h"
#include "workspace/components/search_field.h"
#include "workspace/components/task_actions.h"
#include "workspace/components/task_row.h"
#include "workspace/components/undo.h"
#include "workspace/components/work_hours_saves.h"

namespace planner::workspace {

// The qualified name is what reaches the free function: inside the class a plain apply_edit finds
// the member first, and a call with app_ as its first argument would not compile. The same holds
// for the other members that share their function's name.
std::optional<SubmitOutcome> WorkspaceEdits::apply_edit(const PlanChange& change, const EditOptions& options) {
  return workspace::apply_edit(app_, change, options);
}

TaskSubmission WorkspaceEdits::save_task(Task task, std::optional<Marker> base) {
  return save_task_with_undo(app_, std::move(task), base);
}

void WorkspaceEdits::set_appearance_choice(Appearance appearance, Accent accent) {
  workspace::set_appearance_choice(app_, appearance, accent);
}

void WorkspaceEdits::undo_last_change() { workspace::undo_last_change(app_); }

// Overwrites a notice that is still set; notices do not queue.
void WorkspaceEdits::show_notice(std::string text) { app_.notice = std::move(text); }

void WorkspaceEdits::set_view(View view) { workspace::set_view(app_, std::move(view)); }

// Stores the id without looking the task up, so it may name a task that is gone. The details pane
// resolves the id when it draws and shows its empty state when nothing matches; nullopt clears the
// selection.
void WorkspaceEdits::select_task(std::optional<RecordId> task) { app_.selected_task = task; }

void WorkspaceEdits::open_task_editor(const Task& task) { workspace::open_task_editor(app_, task); }

void WorkspaceEdits::open_new_task_draft(Task task, std::optional<Marker> base) {
  workspace::open_new_task_draft(app_, std::move(task), base);
}

void WorkspaceEdits::open_name_dialog(NameDialog dialog) { workspace::open_name_dialog(app_, std::move(dialog)); }

void WorkspaceEdits::open_purge_confirmation(RecordId task) { workspace::open_purge_confirmation(app_, task); }

void WorkspaceEdits::open_restore_confirmation(Plan backup) {
  workspace::open_restore_confirmation(app_, std::move(backup));
}

void WorkspaceEdits::run_task_action(const Task& task, TaskAction action) {
  workspace::run_task_action(app_, task, action);
}

void WorkspaceEdits::toggle_task_completion(const Task& task) { workspace::toggle_task_completion(app_, task); }

void WorkspaceEdits::row_title_clicked(const Task& task, bool select_mode, bool clicked, bool double_clicked) {
  workspace::row_title_clicked(app_, task, select_mode, clicked, double_clicked);
}

void WorkspaceEdits::open_new_task_editor(bool event, std::optional<Date> day) {
  workspace::open_new_task_editor(app_, event, day);
}

void WorkspaceEdits::open_planner_entry(Date day) { workspace::open_planner_entry(app_, day); }

// The draft is passed on by mutable reference, so the caller must expect its fields to differ
// after the call.
bool WorkspaceEdits::save_planner_entry(PlannerEntryDraft& entry, bool refocus) {
  return workspace::save_planner_entry(app_, entry, refocus);
}

void WorkspaceEdits::delete_empty_project(RecordId project) { workspace::delete_empty_project(app_, project); }

std::optional<WorkHours> WorkspaceEdits::work_hours_to_apply(WorkHours typed) {
  return workspace::work_hours_to_apply(app_, typed);
}

// The caller supplies the time, so one reading of the clock can serve a whole frame and a test can
// choose its own.
void WorkspaceEdits::start_or_pause_focus_timer(Clock::time_point now) {
  workspace::start_or_pause_focus_timer(app_, now);
}

void WorkspaceEdits::reset_focus_timer() { workspace::reset_focus_timer(app_); }

void WorkspaceEdits::focus_timer_tick(GuiContext& context) { workspace::focus_timer_tick(app_, context); }

void WorkspaceEdits::start_settings_action(SettingsAction action) {
  // Without an owner link the action is dropped here: no thread is started and no notice is set.
  // The test must stay ahead of the dereference. The thread starter comes from the application's
  // services, so whoever fills those decides how the work runs.
  if (app_.link) workspace::start_settings_action(*app_.link, app_.services.start_thread, std::move(action));
}

void WorkspaceEdits::open_project_name_dialog(const Project& project) {
  workspace::open_project_name_dialog(app_, project);
}

void WorkspaceEdits::open_subproject_name_dialog(RecordId parent) {
  workspace::open_subproject_name_dialog(app_, parent);
}

void WorkspaceEdits::open_new_project_dialog() { workspace::open_new_project_dialog(app_); }

void WorkspaceEdits::open_new_column_dialog() { workspace::open_new_column_dialog(app_); }

void WorkspaceEdits::open_column_rename_dialog(const CustomBoardColumn& column) {
  workspace::open_column_rename_dialog(app_, column);
}

void WorkspaceEdits::open_new_habit_dialog() { workspace::open_new_habit_dialog(app_); }

void WorkspaceEdits::open_habit_rename_dialog(const Habit& habit) { workspace::open_habit_rename_dialog(app_, habit); }

void WorkspaceEdits::open_search() { workspace::open_search(app_); }

}  // namespace planner::workspace
