#pragma once
// The one way the components and the views change the application. They read everything
// through app() and change it only through the named calls here, each saying what it does;
// the frame builds one for its frame and hands it down by reference.

#include <cstdint>
#include <optional>
#include <string>

#include "base/date.h"
#include "model/board_column.h"
#include "model/habit.h"
#include "model/interface_settings.h"
#include "model/plan.h"
#include "model/project.h"
#include "model/record_id.h"
#include "model/task.h"
#include "model/view.h"
#include "protocol/marker.h"
#include "workspace/app/name_dialog_state.h"
#include "workspace/app/planner_entry_state.h"
#include "workspace/app/settings_action.h"
#include "workspace/app/work_hours_form.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/plan_edit.h"
#include "workspace/native/gui_context.h"
#include "workspace/native/repaint.h"

namespace planner::workspace {

enum class TaskAction : std::uint8_t;

class WorkspaceEdits {
 public:
  explicit WorkspaceEdits(WorkspaceApp& app) : app_(app) {}
  WorkspaceEdits(const WorkspaceEdits&) = delete;
  WorkspaceEdits& operator=(const WorkspaceEdits&) = delete;

  // Everything the views read.
  const WorkspaceApp& app() const { return app_; }

  // Plan edits (components/plan_edit.h and components/undo.h).
  std::optional<SubmitOutcome> apply_edit(const PlanChange& change, const EditOptions& options = {});
  template <typename T>
  void set_device_setting(T Plan::*setting, T value) {
    workspace::set_device_setting(app_, setting, value);
  }
  TaskSubmission save_task(Task task, std::optional<Marker> base);
  void set_appearance_choice(Appearance appearance, Accent accent);
  void undo_last_change();

  void show_notice(std::string text);

  // Tasks (components/task_actions.h, completion_toggle.h, task_row.h, new_task_editor.h,
  // quick_add.h, planner_entry.h).
  void run_task_action(const Task& task, TaskAction action);
  void toggle_task_completion(const Task& task);
  void row_title_clicked(const Task& task, bool select_mode, bool clicked, bool double_clicked);
  void open_new_task_editor(bool event, std::optional<Date> day);
  void open_planner_entry(Date day);
  bool save_planner_entry(PlannerEntryDraft& entry, bool refocus);
  void delete_empty_project(RecordId project);
  std::optional<WorkHours> work_hours_to_apply(WorkHours typed);

  // The focus timer (components/focus_controls.h, focus_timer_tick.h).
  void start_or_pause_focus_timer(Clock::time_point now);
  void reset_focus_timer();
  void focus_timer_tick(GuiContext& context);
  // The task the focus timer counts its sessions for.
  void set_focus_task(std::optional<RecordId> task) { app_.timer_task = task; }
  void pause_focus_timer() { app_.focus_deadline.reset(); }
  // The phase starts again with these lengths.
  void set_focus_timer_lengths(const TimerSettings& lengths) { app_.focus_timer.reset(lengths); }

  // Export, import and the other sync steps the settings start on the owner link.
  void start_settings_action(SettingsAction action);

  // Navigation and selection.
  void set_view(View view);
  void select_task(std::optional<RecordId> task);
  void open_task_editor(const Task& task);
  // Opens the editor on a task not yet in the plan, its save based on `base`.
  void open_new_task_draft(Task task, std::optional<Marker> base);
  // The open task editor's draft; empty while none is open.
  std::optional<TaskDraft>& editor() { return app_.editor; }

  // Dialogs.
  void open_name_dialog(NameDialog dialog);
  void open_purge_confirmation(RecordId task);
  void open_restore_confirmation(Plan backup);
  void open_project_name_dialog(const Project& project);
  void open_subproject_name_dialog(RecordId parent);
  void open_new_project_dialog();
  void open_new_column_dialog();
  void open_column_rename_dialog(const CustomBoardColumn& column);
  void open_new_habit_dialog();
  void open_habit_rename_dialog(const Habit& habit);

  // Search and layout.
  std::string& search_text() { return app_.search_text; }
  void open_search();
  void set_details_visible(bool visible) { app_.details_visible = visible; }
  void set_sidebar_expanded(bool expanded) { app_.sidebar_expanded = expanded; }

  // What each view keeps between frames, and the widgets' state.
  CalendarState& calendar() { return app_.calendar; }
  HabitsState& habits() { return app_.habits; }
  PlannerState& planner() { return app_.planner; }
  TaskListState& task_list() { return app_.task_list; }
  DayPlanState& day_plan() { return app_.day_plan; }
  SettingsState& settings() { return app_.settings; }
  SyncSettingsState& sync_settings() { return app_.sync_settings; }
  MobileMenuState& menu() { return app_.menu; }
  QuickAddState& quick_add() { return app_.quick_add; }
  UiState& ui() { return app_.ui; }

 private:
  WorkspaceApp& app_;
};

}  // namespace planner::workspace
