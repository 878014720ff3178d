/*
 * Builds the interface state at startup and keeps the plan shown in step with the link's confirmed
 * plan. A null confirmed.aside means that app.model is itself the confirmed plan, so one copy
 * serves both; once they differ, the confirmed one sits in aside. The functions that replace the
 * plan maintain this and finish with visible_model_changed, which advances the revision and drops
 * what was computed before. The sidebar, task and description getters then rebuild on demand,
 * keyed by visible_plan_stamp.
 */
#include "workspace/app/workspace_app.h"

#include <algorithm>
#include <utility>

#include "model/language.h"
#include "platform/local_time.h"
#include "profile/profile_loading.h"
#include "workspace/app/plan_retirement.h"
#include "workspace/app/screenshot_selection.h"
#include "workspace/app/theme_and_fonts.h"

namespace planner::workspace {

namespace {

// Both bounds are percentages: divided by 100 they limit the zoom factor to 0.8 through 1.3.
constexpr std::uint16_t kMinScale = 80;
constexpr std::uint16_t kMaxScale = 130;

// The plan of a screenshot: read directly from the profile, without an owner.
Plan read_screenshot_plan(const Environment& env, std::optional<std::string>& load_text) {
  auto loaded = load_workspace_or_default(json_profile_codec(), env);
  if (loaded.ok()) return std::move(loaded).value();
  load_text = std::string(bilingual("Не удалось открыть данные. ", "Could not open data. ")) + loaded.error().display();
  return Plan{};
}

// What a screenshot shows of the clock's work: occurrences up to today, ended events
// completed, due reminders listed.
void screenshot_housekeeping(Plan& plan, const DateTime& now) {
  (void)plan.refresh_occurrences(now.date);
  if (!plan.complete_ended_events(now)) (void)plan.collect_due_reminders(now);
}

void apply_screenshot_selections(WorkspaceApp& app, const Environment& env) {
  // The view comes first because the habit selection depends on it: the first habit is selected
  // only in the Habits view, and only if there is one.
  app.view = screenshot_view(unicode_variable(env, "FERROWIN_VIEW"), app.model);
  if (app.view.kind() == ViewKind::Habits && !app.model.habits.empty())
    app.habits.selected = app.model.habits.front().id;
  app.task_list.overdue_open = true;
  // This number is not looked up in the plan, whereas the editor below opens only for a task the
  // plan holds.
  app.selected_task = screenshot_task_number(unicode_variable(env, "FERROWIN_INSPECT"));
  if (const auto edited = screenshot_task_number(unicode_variable(env, "FERROWIN_EDIT"))) {
    if (const Task* task = app.model.find_task(*edited)) open_task_editor(app, *task);
  }
}

}  // namespace

WorkspaceApp workspace_app_new(GuiContext& context, const AppStartup& startup) {
  WorkspaceApp app;
  app.screenshot_mode = startup.screenshot_mode;
  app.services = startup.services;

  if (startup.screenshot_mode) {
    // Comes before the rest because language, theme, scale and timer are all read from app.model.
    // In window mode that is still the default plan, until a link brings the real one.
    replace_visible_model(app, read_screenshot_plan(startup.env, app.load_text));
    if (const auto theme = screenshot_appearance(unicode_variable(startup.env, "FERROWIN_APPEARANCE")))
      app.model.appearance = *theme;
  }

  // Applied before the title is set, since the title's text follows the language.
  apply_language(app.model.language);
  context.set_title(app_title());
  apply_theme_and_fonts(context, app.ui, app.model);

  // The clamped value is written back to the model, so the plan and the zoom agree: a stored 50
  // becomes 80 and a zoom of 0.8, a stored 200 becomes 130 and 1.3.
  app.model.interface_scale = std::clamp(app.model.interface_scale, kMinScale, kMaxScale);
  context.set_zoom_factor(static_cast<float>(app.model.interface_scale) / 100.0f);

  // Read once, so that the window's day and the housekeeping use the same instant even around
  // midnight.
  const DateTime now = local_now();
  app.today = now.date;
  if (startup.screenshot_mode) screenshot_housekeeping(app.model, now);

  app.focus_timer.reset(app.model.timer);
  if (!startup.screenshot_mode) app.open_job = spawn_open_job(context.repaint_handle(), app.services);

  // Records what the calls above have just put into effect, including a screenshot's theme
  // override, so that a later comparison with the plan finds no difference.
  app.applied_appearance = app.model.appearance;
  app.applied_accent = app.model.accent;
  app.applied_language = app.model.language;
  app.applied_font = app.model.interface_font;
  app.planner.selected_day = app.today;
  app.calendar.day = app.today;

  // Runs last, so that the selections see the plan after housekeeping.
  if (startup.screenshot_mode) apply_screenshot_selections(app, startup.env);
  return app;
}

namespace {

// The confirmed plan is the one shown: nothing is kept aside.
bool shows_confirmed_plan(const WorkspaceApp& app) { return app.link && !app.link->confirmed.aside; }

}  // namespace

void replace_visible_model(WorkspaceApp& app, const Plan& plan) {
  // Must precede the assignment: afterwards app.model no longer holds the confirmed plan, and
  // there would be nothing left to keep.
  set_confirmed_aside(app);
  app.model = plan;
  visible_model_changed(app);
}

// With no link, or with a confirmed plan already aside, the plan shown is not the confirmed one
// and goes to retire_plan instead.
void replace_visible_model(WorkspaceApp& app, Plan&& plan) {
  // The plan shown is let go of whole: a confirmed plan that it was moves aside uncopied.
  if (shows_confirmed_plan(app))
    app.link->confirmed.aside = keep_plan(std::exchange(app.model, std::move(plan)));
  else
    retire_plan(app.services.start_thread, std::exchange(app.model, std::move(plan)));
  visible_model_changed(app);
}

void take_link(WorkspaceApp& app, WorkerLink link) {
  // The old link goes first, so that the plan shown is not kept aside as the confirmed plan of a
  // link about to be replaced.
  app.link.reset();
  replace_visible_model(app, take_kept_plan(std::exchange(link.confirmed.aside, nullptr)));
  // Stored only after the replacement. Its aside is null by now, so had it been in place earlier,
  // the old visible plan would have been taken for its confirmed one.
  app.link.emplace(std::move(link));
}

const Plan& confirmed_plan(const WorkspaceApp& app) {
  const KeptPlan& aside = app.link->confirmed.aside;
  return aside ? *aside : app.model;
}

void set_confirmed_aside(WorkspaceApp& app) {
  // Does nothing when a plan is already aside. After a first edit in place, app.model holds
  // unconfirmed changes, and copying it again would pass them off as confirmed.
  if (shows_confirmed_plan(app)) app.link->confirmed.aside = keep_plan(app.model);
}

void show_confirmed_plan(WorkspaceApp& app) {
  // Needs a link. Emptying aside is what marks the plan shown as the confirmed one; if it was
  // already empty, the two are the same and only the computed data is dropped.
  if (KeptPlan aside = std::exchange(app.link->confirmed.aside, nullptr)) {
    // Assigned, not moved: the plan shown keeps its storage, which the frame may still hold.
    app.model = *aside;
    retire_kept_plan(app.services.start_thread, std::move(aside));
  }
  visible_model_changed(app);
}

void adopt_confirmed_snapshot(WorkspaceApp& app, Versioned<Plan> snapshot) {
  WorkerLink& link = *app.link;
  retire_kept_plan(app.services.start_thread, std::exchange(link.confirmed.aside, nullptr));
  // The marker changes together with the plan, because edits take it as their base and it must
  // describe the plan they were made on.
  link.confirmed.marker = snapshot.marker;
  // Copied although the snapshot is owned here, to keep the storage of the plan shown; the
  // snapshot's own plan is therefore still full and is retired next.
  app.model = snapshot.value;
  retire_plan(app.services.start_thread, std::move(snapshot.value));
  visible_model_changed(app);
}

void adopt_confirmed_snapshot_whole(WorkspaceApp& app, Versioned<Plan> snapshot) {
  WorkerLink& link = *app.link;
  retire_kept_plan(app.services.start_thread, std::exchange(link.confirmed.aside, nullptr));
  link.confirmed.marker = snapshot.marker;
  // Here the snapshot's storage moves in and the plan shown before is retired, so references into
  // that plan do not survive the call.
  retire_plan(app.services.start_thread, std::exchange(app.model, std::move(snapshot.value)));
  visible_model_changed(app);
}

void visible_model_changed(WorkspaceApp& app) {
  // Makes every stamp taken before differ from those taken from now on.
  ++app.model_revision;
  app.day_plan.schedule_cache.reset();
  // Whatever was built on the plan before is never served again: dropped now, the lists of
  // a view left earlier (the Calendar's, the search's texts) do not outlive their plan, and
  // the next ones are not built while the old ones are still held.
  app.view_lists_cache.clear();
  app.sidebar_summary_cache.clear();
  app.calendar_tasks_cache.clear();
  app.focus_task_picker_cache.clear();
  app.selected_task_cache.clear();
  app.banner_task_cache.clear();
  app.project_description_cache.clear();
  app.lowered_search_texts_cache.clear();
  app.task_search_candidates.clear();
  app.sidebar_projects_cache.clear();
}

// The revision tells apart plans with equally many tasks, such as before and after a retitling.
// The day is included because results like the sidebar summary depend on it, so they are rebuilt
// after midnight even for an untouched plan.
PlanStamp visible_plan_stamp(const WorkspaceApp& app) {
  return PlanStamp{app.model_revision, app.model.tasks.size(), app.today};
}

std::shared_ptr<const SidebarSummary> sidebar_summary(const WorkspaceApp& app) {
  return app.sidebar_summary_cache.get(visible_plan_stamp(app),
                                       [&] { return summarize_for_sidebar(app.model.tasks, app.today); });
}

std::shared_ptr<const Task> kept_task_copy(const WorkspaceApp& app,
                                           KeyedCache<SelectedTaskKey, std::optional<Task>>& cache, RecordId id) {
  // The cached value is an optional so that a missing task is remembered too, and is not searched
  // for again under the same key. An id of 0 means no task and skips the search.
  const std::shared_ptr<const std::optional<Task>> copy =
      cache.get({visible_plan_stamp(app), id}, [&]() -> std::optional<Task> {
        const Task* found = id == 0 ? nullptr : app.model.find_task(id);
        return found ? std::optional<Task>(*found) : std::nullopt;
      });
  if (!copy->has_value()) return nullptr;
  // Shares ownership of the cached optional while pointing at the task inside it, so the task
  // lives as long as the caller holds the result, without a second copy.
  return std::shared_ptr<const Task>(copy, &**copy);
}

std::shared_ptr<const std::string> kept_project_description(const WorkspaceApp& app, RecordId id) {
  return app.project_description_cache.get({visible_plan_stamp(app), id}, [&] {
    const Project* found = app.model.find_project(id);
    return found ? found->description : std::string();
  });
}

void keep_sidebar_summary(WorkspaceApp& app, SidebarSummary summary) {
  // A summary made on the 9th that arrives when the window shows the 10th would otherwise be filed
  // under the 10th's stamp and served as current.
  if (summary.today != app.today) return;
  app.sidebar_summary_cache.keep(visible_plan_stamp(app), std::move(summary));
}

std::optional<Marker> confirmed_marker(const WorkspaceApp& app) {
  // Edits in place do not move this marker; it follows the confirmed plan, not the one shown.
  return app.link ? std::optional<Marker>(app.link->confirmed.marker) : std::nullopt;
}

void open_task_editor(WorkspaceApp& app, const Task& task) {
  // A view hands over the copy it drew, its long texts cut: the editor takes the plan's record.
  const Task* held = app.model.find_task(task.id);
  app.editing_task = task.id;
  // Falls back to the task handed over when the plan does not hold it.
  app.editor = task_to_draft(held != nullptr ? *held : task);
  app.editor_base = confirmed_marker(app);
}

void open_new_task_draft(WorkspaceApp& app, Task task, std::optional<Marker> base) {
  // An absent editing_task is what marks the draft as a new task; the base comes from the caller,
  // not from the link as it is now.
  app.editing_task.reset();
  app.editor = task_to_draft(std::move(task));
  app.editor_base = base;
}

}  // namespace planner::workspace
