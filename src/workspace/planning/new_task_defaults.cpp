/*
 * Builds a blank task and fills in what the view's descriptor calls for, so a view's defaults are
 * changed in the descriptor and not here. The start is settled last, from the most specific source
 * to the least.
 */
#include "workspace/planning/new_task_defaults.h"

#include "workspace/planning/view_descriptors.h"

namespace planner::workspace {

namespace {

std::optional<Date> view_date(NewTaskDate date, Date today, Date calendar_anchor) {
  switch (date) {
    case NewTaskDate::CalendarAnchor:
      return calendar_anchor;
    case NewTaskDate::Tomorrow:
      // On the last day of the calendar there is no next day, so the result is empty.
      return today.succ();
    case NewTaskDate::Today:
      return today;
    case NewTaskDate::NoDate:
      break;
  }
  return std::nullopt;
}

}  // namespace

Task new_task_for_view(const View& view, Date today, Date calendar_anchor, bool event, std::optional<Date> date) {
  Task task;
  task.event = event;
  const ViewDescriptor& descriptor = view_descriptor(view.kind());
  if (descriptor.new_task_mark == NewTaskMark::ViewProject) task.project = view.project();
  if (descriptor.new_task_mark == NewTaskMark::ViewTag) task.tags = {view.tag()};
  task.deferred = descriptor.new_task_mark == NewTaskMark::Someday;
  task.start = date ? date : view_date(descriptor.new_task_date, today, calendar_anchor);
  // Covers views without a date as well as a missing tomorrow, so an event always has a start.
  if (!task.start && event) task.start = today;
  return task;
}

}  // namespace planner::workspace
