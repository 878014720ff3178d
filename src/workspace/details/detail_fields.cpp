/*
 * Turns a task into the texts and colours of the details pane without drawing anything, so the
 * result depends on the arguments and the current language alone.
 */
#include "workspace/details/detail_fields.h"

#include "model/language.h"
#include "workspace/components/completion_toggle.h"
#include "workspace/components/row_badges.h"
#include "workspace/planning/day_labels.h"

namespace planner::workspace {

namespace {

constexpr const char* kNone = "—";

// Gives the dash both for a task without a project and for an id the plan does not hold. The first
// project with the id wins.
std::string project_name(const Plan& plan, const Task& task) {
  if (!task.project) return kNone;
  for (const Project& project : plan.projects)
    if (project.id == *task.project) return project.name;
  return kNone;
}

}  // namespace

std::array<DetailField, kDetailFieldCount> detail_fields(const Plan& plan, const Task& task, Date today,
                                                         const Palette& palette) {
  // The order is part of the contract, since callers may index the rows: 1 is the deadline, 2 the
  // project. The dot follows from the id being set, not from the project being found: project 40
  // missing from the plan gives a dot beside "—".
  return {{
      {Icon::Calendar, false, bilingual("Дата и время", "Date and time"), task_date_label(today, task), palette.text},
      {Icon::Priority, false, bilingual("Крайний срок", "Deadline"), task.due ? day_month_label(*task.due) : kNone,
       palette.text},
      {Icon::Inbox, task.project.has_value(), bilingual("Проект", "Project"), project_name(plan, task),
       project_color(palette, task.project)},
      {Icon::Priority, false, bilingual("Приоритет", "Priority"), priority_label(task.priority),
       priority_color(task.priority, palette)},
      {Icon::Reminder, false, bilingual("Напоминание", "Reminder"), task.reminder ? bilingual("Включено", "On") : kNone,
       palette.text},
      {Icon::Repeat, false, bilingual("Повтор", "Repeat"), repeat_label(task.repeat), palette.text},
  }};
}

bool details_have_notes(const Task& task) { return !task.description.empty() || !task.checklist.empty(); }

}  // namespace planner::workspace
