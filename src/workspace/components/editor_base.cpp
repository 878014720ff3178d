/*
 * Reconciles the open task draft with a plan that can change beneath it, by comparing the task the
 * draft started from, the edited task and the stored one. For a save, task_to_save picks those
 * three and apply_task_changes merges them. app.editor_base and the draft's base_version describe
 * one state of the plan and move together. settle_editor_draft frees the draft, closes the editor
 * or makes the sent task the new origin, from which the next task_to_save counts changes.
 */
#include "workspace/components/editor_base.h"

#include <utility>

#include "workspace/app/draft_base.h"
#include "workspace/components/draft_validation.h"

namespace planner::workspace {

namespace {

// Takes the group of fields from `edited` when any of them differs from `from`.
template <auto... Fields>
void take_changed(const Task& from, const Task& edited, Task& merged) {
  // The whole group is compared before any of it is copied, so it never mixes two versions. With
  // start moved from 20 to 21 March in the draft and due moved from 25 March to 1 April in
  // `current`, the result is 21 and 25 March.
  if (((edited.*Fields != from.*Fields) || ...)) ((merged.*Fields = edited.*Fields), ...);
}

std::optional<Task> stored_task(const Plan& plan, const std::optional<RecordId>& id) {
  const Task* task = id ? plan.find_task(*id) : nullptr;
  return task ? std::optional<Task>(*task) : std::nullopt;
}

}  // namespace

Task apply_task_changes(const Task& from, const Task& edited, const Task& current) {
  // The groups name 26 fields and the id is the 27th. A field missing from them would keep the
  // stored value and drop the user's edit without notice.
  static_assert(Task::kFieldCount == 27, "each field of a task belongs to one group below");
  Task merged = current;
  take_changed<&Task::title>(from, edited, merged);
  take_changed<&Task::description>(from, edited, merged);
  take_changed<&Task::project>(from, edited, merged);
  take_changed<&Task::tags>(from, edited, merged);
  take_changed<&Task::checklist>(from, edited, merged);
  take_changed<&Task::start, &Task::due>(from, edited, merged);
  take_changed<&Task::time, &Task::reminder>(from, edited, merged);
  take_changed<&Task::estimate_minutes>(from, edited, merged);
  take_changed<&Task::repeat, &Task::repeat_rule, &Task::series_id, &Task::series_date, &Task::repeat_template,
               &Task::repeat_after_completion>(from, edited, merged);
  take_changed<&Task::priority>(from, edited, merged);
  take_changed<&Task::event>(from, edited, merged);
  take_changed<&Task::deferred>(from, edited, merged);
  take_changed<&Task::in_progress>(from, edited, merged);
  take_changed<&Task::custom_board_column>(from, edited, merged);
  take_changed<&Task::completed, &Task::completed_on>(from, edited, merged);
  take_changed<&Task::archived>(from, edited, merged);
  take_changed<&Task::trashed>(from, edited, merged);
  take_changed<&Task::focus_sessions>(from, edited, merged);
  return merged;
}

Task task_to_save(const TaskDraft& draft, Task validated, const Plan& visible, Date today) {
  if (!draft.origin) return validated;
  const Task* current = visible.find_task(draft.origin->id);
  if (current == nullptr || *current == *draft.origin) return validated;
  // With stored tags "Work" that validation lowers to "work", comparing `validated` with the raw
  // origin would count an edit the user never made. Validating both sides makes them equal, so
  // "Work" stays. An origin that fails validation is compared raw.
  auto untouched = validate_editor_draft(task_to_draft(*draft.origin), today);
  return apply_task_changes(untouched.ok() ? untouched.value() : *draft.origin, validated, *current);
}

void follow_confirmed_editor(WorkspaceApp& app) {
  if (!app.editor || !app.link) return;
  const Task* stored = app.editing_task ? confirmed_plan(app).find_task(*app.editing_task) : nullptr;
  follow_when_unchanged(app.editor_base, app.editor->base_version, confirmed_marker(app), stored);
}

std::optional<Marker> shown_plan_marker(const WorkspaceApp& app) {
  return banner_plan_marker(app.editor_base, confirmed_marker(app));
}

void base_on_shown_version(WorkspaceApp& app, TaskDraft& draft) {
  if (!app.link) return;
  base_on_shown(app.editor_base, draft.base_version, draft.banner_marker, confirmed_marker(app),
                stored_task(confirmed_plan(app), app.editing_task));
}

std::optional<SaveFate> settle_editor_draft(WorkspaceApp& app, const SaveVerdict& verdict) {
  if (!app.editor) return std::nullopt;
  TaskDraft& draft = *app.editor;
  auto settled = take_settled(draft.unsettled, verdict);
  if (!settled) return std::nullopt;
  const SaveFate fate = settled->fate;
  UnsettledSave<Task, SentTask>& sent = settled->save;
  const bool awaiting = draft.save_notice.kind == SaveNotice::Kind::Awaiting;
  if (fate == SaveFate::NotStored) {
    draft.save_progress = SaveProgress::Idle;
    if (awaiting) draft.save_notice = SaveNotice::not_confirmed();
    return fate;
  }
  const auto now = validate_editor_draft(draft, app.today);
  // A draft that no longer validates counts as edited and stays open.
  if (now.ok() && now.value() == sent.form) {
    // This destroys what `draft` refers to, so nothing may use it afterwards.
    app.editor.reset();
    app.editing_task.reset();
    return fate;
  }
  // The later edits are an edit of the task the save stored, counted from what it sent.
  draft.save_progress = SaveProgress::ConfirmedWithLaterEdits;
  if (awaiting) draft.save_notice = SaveNotice::none();
  const RecordId id = sent.record.task.id;
  app.editing_task = id;
  draft.task.id = id;
  draft.origin = std::move(sent.form);
  // task_to_save finds the stored task by the origin's id, which the form of a new entry does not
  // have yet.
  draft.origin->id = id;
  // Relies on a Stored fate coming with a verdict that carries a plan.
  const StoredPlan& holding = *verdict.stored_plan();
  draft.base_version = stored_task(holding.value, id);
  app.editor_base = holding.marker;
  return fate;
}

}  // namespace planner::workspace
