#pragma once
// The whole interface state of the desktop program: the visible plan, the link to the
// profile's owner, the current view, selections, open dialogs, status texts and layout
// flags. Built once on the main thread and only ever touched there; background threads
// reach it only through the reply channels it keeps.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/date.h"
#include "model/focus_timer.h"
#include "model/language.h"
#include "model/lowered_search_texts.h"
#include "model/plan.h"
#include "model/record_id.h"
#include "model/view.h"
#include "model/view_counts.h"
#include "profile/profile_directory.h"
#include "workspace/app/calendar_state.h"
#include "workspace/app/confirmation_state.h"
#include "workspace/app/day_plan_state.h"
#include "workspace/app/focus_session_ledger.h"
#include "workspace/app/habits_state.h"
#include "workspace/app/kept_plan.h"
#include "workspace/app/mobile_menu_state.h"
#include "workspace/app/name_dialog_state.h"
#include "workspace/app/planner_state.h"
#include "workspace/app/quick_add_state.h"
#include "workspace/app/settings_state.h"
#include "workspace/app/sync_settings_state.h"
#include "workspace/app/task_draft.h"
#include "workspace/app/task_list_state.h"
#include "workspace/app/worker_link.h"
#include "workspace/app/workspace_jobs.h"
#include "workspace/native/gui_context.h"
#include "workspace/planning/calendar_dates.h"
#include "workspace/planning/keyed_cache.h"
#include "workspace/planning/sidebar_summary.h"
#include "workspace/widgets/ui_state.h"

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

// The Calendar's tasks are built for the visible plan, the calendar's filter and the period
// its grid shows.
struct CalendarTasksKey {
  PlanStamp plan;
  CalendarFilter filter;
  CalendarGrid grid;

  bool operator==(const CalendarTasksKey&) const = default;
};

// The Focus view's task picker (components/focus_controls.h) and what it is built from.
struct FocusTaskPicker;
struct FocusTaskPickerKey {
  PlanStamp plan;
  std::optional<RecordId> timer_task;
  // The picker's first entry is in the interface language.
  bool english = false;

  bool operator==(const FocusTaskPickerKey&) const = default;
};

// The selected task as the visible plan holds it, copied once for the plan and the
// selection.
struct SelectedTaskKey {
  PlanStamp plan;
  RecordId task = 0;

  bool operator==(const SelectedTaskKey&) const = default;
};

struct WorkspaceApp {
  // The visible plan: what every view draws and edits. While it is the link's confirmed plan
  // (confirmed_plan), it is changed in place only after set_confirmed_aside, as apply_edit
  // and undo do, and replaced only through replace_visible_model and the functions below it.
  Plan model;
  // Base marker remembered when the task editor was opened.
  std::optional<Marker> editor_base;
  // The task the editor edits; absent while a new task is created.
  std::optional<RecordId> editing_task;
  std::optional<RecordId> selected_task;
  // The trashed task a permanent deletion asks about, and how its save stands.
  std::optional<RecordId> purge_candidate;
  PurgeSave purge_save;
  std::optional<RecordId> timer_task;
  // Present once connected; always absent in screenshot mode.
  std::optional<WorkerLink> link;
  // The open task editor.
  std::optional<TaskDraft> editor;
  // The one-level undo snapshot (shared with the confirmed snapshot while both are the plan
  // before the change).
  KeptPlan undo;
  // Set when `undo` was just taken for the change about to be submitted; the next saved
  // submission consumes it (components/undo.h).
  bool undo_fresh = false;
  // The undo snapshot of a save left without an answer: a late answer confirming that save
  // makes it the undo snapshot again; any other outcome drops it.
  KeptPlan unsettled_undo;
  // A plan read from a backup, awaiting confirmation.
  std::optional<Plan> restore_candidate;
  RestoreSave restore_save;
  // The name and description dialog of projects, habits and board columns.
  std::optional<NameDialog> name_dialog;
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
  bool details_visible = true;
  bool sidebar_expanded = true;
  bool notice_held = false;
  // Advanced by visible_model_changed; the caches below are keyed by it. They are mutable so
  // that what is computed from a read-only application can be kept for the next frame: a
  // cache holds nothing the plan does not.
  std::uint64_t model_revision = 0;
  mutable KeyedCache<ViewListsKey, ViewLists> view_lists_cache;
  // The sidebar's counts and tags: built by the first frame that shows them, or given by the
  // read that brought the plan (keep_sidebar_summary).
  mutable KeyedCache<PlanStamp, SidebarSummary> sidebar_summary_cache;
  mutable KeyedCache<CalendarTasksKey, std::vector<Task>> calendar_tasks_cache;
  mutable KeyedCache<FocusTaskPickerKey, FocusTaskPicker> focus_task_picker_cache;
  mutable KeyedCache<SelectedTaskKey, std::optional<Task>> selected_task_cache;
  // The task a plan-changed banner shows as the plan stores it.
  mutable KeyedCache<SelectedTaskKey, std::optional<Task>> banner_task_cache;
  // The description of the project whose view is shown (keyed by the project's identifier).
  mutable KeyedCache<SelectedTaskKey, std::string> project_description_cache;
  // The visible plan's tasks lower-cased for search: built at the first search, it serves
  // every query typed until the plan changes.
  mutable KeyedCache<PlanStamp, LoweredSearchTexts> lowered_search_texts_cache;
  TaskSearchCandidates task_search_candidates;
  // The sidebar's top-level projects: identifiers and names in plan order.
  mutable KeyedCache<PlanStamp, std::vector<std::pair<RecordId, std::string>>> sidebar_projects_cache;
  // The search field's text.
  std::string search_text;
  // The settings the window shows now; re-applied when the plan's value differs.
  Appearance applied_appearance = Appearance::Nord;
  Accent applied_accent = Accent::Theme;
  Language applied_language = Language::System;
  InterfaceFont applied_font = InterfaceFont::Default;
  // The widgets' state of the window: style records, the open popup, tooltip sizes.
  UiState ui;

  // What each view keeps between frames, handed to that view (the quick-add field's text
  // and the base of its save; the Planner's day, entries and task search; ...).
  QuickAddState quick_add;
  PlannerState planner;
  CalendarState calendar;
  HabitsState habits;
  TaskListState task_list;
  DayPlanState day_plan;
  SettingsState settings;
  SyncSettingsState sync_settings;
  MobileMenuState menu;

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

// Builds the interface state (see the steps in app/workspace_app.cpp). In window mode it starts
// the open job; in screenshot mode it reads the profile directly and applies the
// screenshot-mode variables. Never fails: a failed direct read is shown through load_text.
WorkspaceApp workspace_app_new(GuiContext& context, const AppStartup& startup);

// `plan` becomes the visible plan, copied into the one shown (which keeps its storage, so
// that what a frame holds of it stays valid) or moved in (only where no frame holds the plan
// shown: at the start of a frame); the day plan built on the one before is dropped. A
// confirmed plan that was the one shown is kept aside.
void replace_visible_model(WorkspaceApp& app, const Plan& plan);
void replace_visible_model(WorkspaceApp& app, Plan&& plan);

// `link` becomes the app's (replacing any other), and its confirmed plan the plan shown, held
// once.
void take_link(WorkspaceApp& app, WorkerLink link);

// The link's confirmed plan (the app must have a link): the one kept aside, or else the plan
// shown. A reference to it is not to be held across a change of the plan shown.
const Plan& confirmed_plan(const WorkspaceApp& app);

// To be called before the plan shown is changed in place: while it is the confirmed plan, a
// copy of it is kept aside as the confirmed one. Nothing without a link.
void set_confirmed_aside(WorkspaceApp& app);

// The confirmed plan becomes the plan shown (assigned into it), held once again.
void show_confirmed_plan(WorkspaceApp& app);

// `snapshot` becomes the link's confirmed snapshot and the plan shown, held once: assigned
// into the plan shown, or, at the start of a frame, moved in whole (the plan shown before
// is then let go of).
void adopt_confirmed_snapshot(WorkspaceApp& app, Versioned<Plan> snapshot);
void adopt_confirmed_snapshot_whole(WorkspaceApp& app, Versioned<Plan> snapshot);

// To be called after every change of the visible plan in place: what was computed from the
// plan before (the day plan, the view lists, the sidebar counts) is dropped and built again
// when next asked for.
void visible_model_changed(WorkspaceApp& app);

// The stamp of the visible plan as it is now, for keying what is computed from it.
PlanStamp visible_plan_stamp(const WorkspaceApp& app);

// The sidebar's summary of the visible plan: the kept one, else built now.
std::shared_ptr<const SidebarSummary> sidebar_summary(const WorkspaceApp& app);

// The task `id` as the visible plan holds it, copied into `cache` once for the plan (null
// when the plan holds no such task): a frame that shows it shares the copy, which outlives a
// replacement of the plan while it is held.
std::shared_ptr<const Task> kept_task_copy(const WorkspaceApp& app,
                                           KeyedCache<SelectedTaskKey, std::optional<Task>>& cache, RecordId id);

// The description of project `id` as the visible plan holds it, copied into the app's cache
// once for the plan (empty when there is no such project), shared as kept_task_copy's task.
std::shared_ptr<const std::string> kept_project_description(const WorkspaceApp& app, RecordId id);

// Keeps `summary`, made of the plan now shown before anything changed it, as that plan's
// sidebar summary; a summary made for another day than the window's is dropped.
void keep_sidebar_summary(WorkspaceApp& app, SidebarSummary summary);

// The marker of the link's confirmed snapshot: the base of every edit; none without a link.
std::optional<Marker> confirmed_marker(const WorkspaceApp& app);

// Opens the task editor on an existing task, replacing any open editor; its base marker
// is the link's confirmed marker when connected.
void open_task_editor(WorkspaceApp& app, const Task& task);

// Opens the task editor on a task not yet in the plan (the editor creates it), its save
// based on `base`, replacing any open editor.
void open_new_task_draft(WorkspaceApp& app, Task task, std::optional<Marker> base);

}  // namespace planner::workspace
