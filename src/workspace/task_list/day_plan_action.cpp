/*
 * Carries out one requested action on the visible plan. The kind held in the variant picks a
 * helper, which looks at the current plan again and returns without an edit if the action no
 * longer applies. For the two changes to the plan, the new values are worked out before
 * apply_edit, and its callback just stores them.
 */
#include "workspace/task_list/day_plan_action.h"

#include "workspace/app/task_draft.h"
#include "workspace/components/draft_validation.h"
#include "workspace/components/plan_edit.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/task_list/day_plan_layout.h"

namespace planner::workspace {

namespace {

void open_in_editor(WorkspaceEdits& edits, const DayPlanSchedule& schedule, RecordId id) {
  const WorkspaceApp& app = edits.app();
  const Task* task = find_schedule_task(app.model, schedule, id);
  if (task == nullptr) return;
  edits.open_task_editor(*task);
  // The section belongs to the editor, so it is chosen after the editor has been opened.
  if (edits.editor()) edits.editor()->open_section = EditorSection::Dates;
}

void set_time(WorkspaceEdits& edits, const DayPlanSchedule& schedule, const DayPlanAction::SetTime& action) {
  const WorkspaceApp& app = edits.app();
  const Task* task = find_schedule_task(app.model, schedule, action.task);
  // Equal times stop here, so dropping a task on the time it already has leaves no undo step
  // behind.
  if (task == nullptr || !day_plan_movable(*task, app.today) || task->time == action.time) return;
  TaskDraft draft = task_to_draft(*task);
  draft_set_time(draft, action.time);
  Result<Task, DraftError> validated = validate_editor_draft(draft, app.today);
  if (!validated.ok()) {
    edits.show_notice(validated.error().message);
    return;
  }
  (void)edits.apply_edit([&](PlanEdit& edit) {
    Task* stored = edit.write().find_task(action.task);
    // Two fields are copied back, so whatever else the round trip through the draft alters stays
    // out of the stored task.
    stored->time = validated.value().time;
    stored->reminder = validated.value().reminder;
    return EditResult::Changed;
  });
}

void move_in_day_order(WorkspaceEdits& edits, const DayPlanSchedule& schedule,
                       const DayPlanAction::MoveInDayOrder& action) {
  const WorkspaceApp& app = edits.app();
  const std::vector<RecordId>& flexible = schedule.plan.flexible;
  // Positions count within the schedule's flexible list, not within the stored day order, which
  // may hold other ids.
  if (action.from >= flexible.size() || action.to >= flexible.size() || action.from == action.to) return;
  const auto stored = app.model.day_order.find(app.today);
  // With 7, 1, 2 stored and 1, 2 flexible, moving 0 to 1 gives 7, 2, 1: the 7 keeps its place.
  std::vector<RecordId> order = moved_day_order(
      stored == app.model.day_order.end() ? std::vector<RecordId>{} : stored->second, flexible, action.from, action.to);
  (void)edits.apply_edit([&](PlanEdit& edit) {
    edit.write().day_order[edit.today()] = std::move(order);
    return EditResult::Changed;
  });
}

}  // namespace

void apply_day_plan_action(WorkspaceEdits& edits, const DayPlanSchedule& schedule, const DayPlanAction& action) {
  if (const auto* open = std::get_if<DayPlanAction::Open>(&action.value)) {
    open_in_editor(edits, schedule, open->task);
  } else if (const auto* time = std::get_if<DayPlanAction::SetTime>(&action.value)) {
    set_time(edits, schedule, *time);
  } else if (const auto* move = std::get_if<DayPlanAction::MoveInDayOrder>(&action.value)) {
    move_in_day_order(edits, schedule, *move);
  }
}

}  // namespace planner::workspace
