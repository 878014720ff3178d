/*
 * Turns pointers into a plan's tasks into index and identifier pairs, finds the task again from
 * such a pair, and makes the shortened copy that a view draws. A pair carries no pointer, so it
 * can outlive a change to the plan.
 */
#include "workspace/planning/listed_task.h"

#include <string>

#include "base/text_cut.h"

namespace planner::workspace {

Task shown_copy(const Task& task) {
  // Named one by one so that a field added to Task stops this from compiling until it is copied.
  const auto& [id, title, description, project, tags, checklist, start, due, time, estimate_minutes, reminder, repeat,
               repeat_rule, series_id, series_date, repeat_template, repeat_after_completion, priority, event, deferred,
               in_progress, custom_board_column, completed, completed_on, archived, trashed, focus_sessions] = task;
  // The values are matched to fields by position. Swapping two of the same type, such as two
  // flags, would still compile and silently mix them up.
  return Task{id,
              std::string(text_cut(title, kShownTextCodePoints)),
              std::string(text_cut(description, kShownTextCodePoints)),
              project,
              tags,
              checklist,
              start,
              due,
              time,
              estimate_minutes,
              reminder,
              repeat,
              repeat_rule,
              series_id,
              series_date,
              repeat_template,
              repeat_after_completion,
              priority,
              event,
              deferred,
              in_progress,
              custom_board_column,
              completed,
              completed_on,
              archived,
              trashed,
              focus_sessions};
}

// Each index is a pointer difference, which is defined only if the pointer lies in this plan's own
// task vector; a pointer to a copy must not be passed.
std::vector<ListedTask> listed_tasks(const Plan& plan, std::span<const Task* const> places) {
  std::vector<ListedTask> listed;
  listed.reserve(places.size());
  for (const Task* task : places)
    listed.push_back(ListedTask{static_cast<std::size_t>(task - plan.tasks.data()), task->id});
  return listed;
}

const Task* find_listed(const Plan& plan, const ListedTask& listed) {
  // The index is only a hint. If a task before this one was removed, the slot holds another
  // identifier or lies past the end, and the lookup by identifier takes over.
  if (listed.index < plan.tasks.size() && plan.tasks[listed.index].id == listed.id) return &plan.tasks[listed.index];
  return plan.find_task(listed.id);
}

}  // namespace planner::workspace
