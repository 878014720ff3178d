#include "workspace/planning/new_task_defaults.h"

namespace planner::workspace {

namespace {

std::optional<Date> view_date(const View& view, Date today, Date calendar_anchor) {
  switch (view.kind()) {
    case ViewKind::Calendar:
      return calendar_anchor;
    case ViewKind::Upcoming:
      return today.succ();
    case ViewKind::Today:
      return today;
    default:
      return std::nullopt;
  }
}

}  // namespace

Task new_task_for_view(const View& view, Date today, Date calendar_anchor, bool event, std::optional<Date> date) {
  Task task;
  task.event = event;
  if (view.kind() == ViewKind::Project) task.project = view.project();
  if (view.kind() == ViewKind::Tag) task.tags = {view.tag()};
  task.deferred = view.kind() == ViewKind::Someday;
  task.start = date ? date : view_date(view, today, calendar_anchor);
  if (!task.start && event) task.start = today;
  return task;
}

bool view_lists_task_rows(ViewKind view) {
  switch (view) {
    case ViewKind::Calendar:
    case ViewKind::Board:
    case ViewKind::Timeline:
    case ViewKind::Habits:
    case ViewKind::Timer:
    case ViewKind::Settings:
      return false;
    default:
      return true;
  }
}

bool view_adds_no_tasks(ViewKind view) {
  switch (view) {
    case ViewKind::Search:
    case ViewKind::Habits:
    case ViewKind::Timer:
    case ViewKind::Archive:
    case ViewKind::Trash:
    case ViewKind::Settings:
      return true;
    default:
      return false;
  }
}

}  // namespace planner::workspace
