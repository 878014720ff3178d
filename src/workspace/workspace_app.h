#pragma once
// The whole interface state of the desktop program: the visible plan, the link to the
// profile's owner, the current view, selections, open dialogs, status texts and layout
// flags. Built once on the main thread and only ever touched there; background threads
// reach it only through the reply channels it keeps.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/date.h"
#include "local/profile/profile_directory.h"
#include "model/focus_timer.h"
#include "model/language.h"
#include "model/plan.h"
#include "model/record_id.h"
#include "model/view.h"
#include "model/view_counts.h"
#include "workspace/calendar_time/calendar_filter.h"
#include "workspace/day_schedule/day_plan_schedule.h"
#include "workspace/dialogs/confirmation_state.h"
#include "workspace/dialogs/name_dialog_state.h"
#include "workspace/dialogs/task_search_state.h"
#include "workspace/editor/task_draft.h"
#include "workspace/focus/focus_session_ledger.h"
#include "workspace/native/gui_context.h"
#include "workspace/planner_entry/planner_entry_state.h"
#include "workspace/planning/calendar_dates.h"
#include "workspace/planning/keyed_cache.h"
#include "workspace/quick_add/quick_add_state.h"
#include "workspace/settings/work_hours_form.h"
#include "workspace/widgets/menu_sheet.h"
#include "workspace/widgets/ui_state.h"
#include "workspace/worker_link.h"
#include "workspace/workspace_jobs.h"

namespace planner::workspace {

// The first connection: none (connected, or screenshot mode), waiting to retry until an
// instant, or running.
struct OpenJobNone {};
struct OpenJobWaiting {
  Clock::time_point retry_at;
};
using OpenJob = std::variant<OpenJobNone, OpenJobWaiting, OpeningLink>;

// The central view's lists of one frame (central/view_lists.h) and what they are built from.
struct ViewLists;
struct ViewListsKey {
  PlanStamp plan;
  View view;
  // The application's current view, which the empty states' subtitle follows.
  View current_view;
  std::string search_text;
  // The labels in the lists are in the interface language.
  bool english = false;
  // The one setting the lists read, compared itself: a setting changed in place shows in
  // the next frame even before it is submitted.
  bool day_plan_shown = false;

  bool operator==(const ViewListsKey&) const = default;
};

// The sidebar's task counts by view.
using NavigationCounts = ViewCounts;

struct WorkspaceApp {
  // The visible plan: what every view draws and edits.
  Plan model;
  // Base marker remembered when the task editor was opened.
  std::optional<Marker> editor_base;
  // The task the editor edits; absent while a new task is created.
  std::optional<RecordId> editing_task;
  std::optional<RecordId> selected_task;
  std::optional<RecordId> selected_habit;
  // The trashed task a permanent deletion asks about, and how its save stands.
  std::optional<RecordId> purge_candidate;
  PurgeSave purge_save;
  std::optional<RecordId> timer_task;
  // Present once connected; always absent in screenshot mode.
  std::optional<WorkerLink> link;
  // The open task editor.
  std::optional<TaskDraft> editor;
  // The one-level undo snapshot.
  std::optional<Plan> undo;
  // Set when `undo` was just taken for the change about to be submitted; the next saved
  // submission consumes it (undo.h).
  bool undo_fresh = false;
  // The undo snapshot of a save left without an answer: a late answer confirming that save
  // makes it the undo snapshot again; any other outcome drops it.
  std::optional<Plan> unsettled_undo;
  // A plan read from a backup, awaiting confirmation.
  std::optional<Plan> restore_candidate;
  RestoreSave restore_save;
  // The Settings page's backup path, as typed.
  std::string backup_path;
  // The Settings page's work-hours form; absent until the page first draws it.
  std::optional<WorkHoursForm> work_hours_form;
  // The name and description dialog of projects, habits and board columns.
  std::optional<NameDialog> name_dialog;
  // A planner day's task search.
  std::optional<TaskSearch> task_search;
  OpenJob open_job;
  // Why opening the workspace failed.
  std::optional<std::string> load_text;
  std::optional<std::string> notice;
  std::optional<std::string> notice_seen;
  std::optional<Clock::time_point> notice_since;
  View view = ViewKind::Today;
  FocusTimer focus_timer;
  std::optional<Clock::time_point> focus_deadline;
  // Finished focus sessions not yet confirmed by the owner.
  FocusSessionLedger focus_sessions;
  Date today;
  // The planner's day; follows `today` across midnight while equal to it.
  Date selected_day;
  // The planner's open quick entries, one at most per day, and the day of the one focused or
  // clicked last (Escape cancels that one only).
  PlannerEntries planner_entries;
  std::optional<Date> active_planner_entry;
  // The calendar's (and the timeline's) anchor date, and the calendar's mode.
  Date calendar_day;
  CalendarMode calendar_mode = CalendarMode::Month;
  // The last day of the habit grid; none: today.
  std::optional<Date> habits_anchor;
  CalendarFilter calendar_filter;
  bool details_visible = true;
  bool sidebar_expanded = true;
  // The narrow layout's menu sheet, and whether it edits the bottom bar's shortcuts.
  MenuSheet menu_state = MenuSheet::Closed;
  bool menu_editing = false;
  bool notice_held = false;
  bool overdue_open = false;
  // The Today list's day plan card is unfolded.
  bool day_plan_open = true;
  // Today's day plan, built when the Today list needs it; emptied whenever the visible plan
  // is replaced and whenever an edit is submitted.
  std::optional<DayPlanSchedule> day_schedule_cache;
  // Advanced by visible_model_changed; the caches below are keyed by it.
  std::uint64_t model_revision = 0;
  KeyedCache<ViewListsKey, ViewLists> view_lists_cache;
  KeyedCache<PlanStamp, NavigationCounts> navigation_counts_cache;
  KeyedCache<PlanStamp, std::set<std::string>> sidebar_tags_cache;
  // A project view's "Archived tasks" section is open; closed again by every view change.
  bool archived_open = false;
  // The quick-add field's text and the base of its save.
  QuickAddState quick_add;
  // The search field's text.
  std::string search_text;
  // The Sync section's path that archived pairs are exported to, as typed.
  std::string export_path;
  // The settings the window shows now; re-applied when the plan's value differs.
  Appearance applied_appearance = Appearance::Nord;
  Accent applied_accent = Accent::Theme;
  Language applied_language = Language::System;
  InterfaceFont applied_font = InterfaceFont::Default;
  // The widgets' state of the window: style records, the open popup, tooltip sizes.
  UiState ui;

  // How jobs reach the owner and start their threads.
  JobServices services;
  bool screenshot_mode = false;
};

// What workspace_app_new reads besides the GUI context: the process environment and the
// job services, both replaceable by tests.
struct AppStartup {
  bool screenshot_mode = false;
  Environment env = process_environment;
  JobServices services;
};

// Builds the interface state (see the steps in workspace_app.cpp). In window mode it starts
// the open job; in screenshot mode it reads the profile directly and applies the
// screenshot-mode variables. Never fails: a failed direct read is shown through load_text.
WorkspaceApp workspace_app_new(GuiContext& context, const AppStartup& startup);

// `plan` becomes the visible plan (copied into the one shown, or moved); the day plan built
// on the one before is dropped.
void replace_visible_model(WorkspaceApp& app, const Plan& plan);
void replace_visible_model(WorkspaceApp& app, Plan&& plan);

// To be called after every change of the visible plan in place: what was computed from the
// plan before (the day plan, the view lists, the sidebar counts) is built again.
void visible_model_changed(WorkspaceApp& app);

// The stamp of the visible plan as it is now, for keying what is computed from it.
PlanStamp visible_plan_stamp(const WorkspaceApp& app);

// The marker of the link's confirmed snapshot: the base of every edit; none without a link.
std::optional<Marker> confirmed_marker(const WorkspaceApp& app);

// Opens the task editor on an existing task, replacing any open editor; its base marker
// is the link's confirmed marker when connected.
void open_task_editor(WorkspaceApp& app, const Task& task);

}  // namespace planner::workspace
