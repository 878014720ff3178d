/*
 * Formats durations and time spans as short texts. Durations follow the interface language; a span
 * joins its start and end with a dash and names the end date only when it differs from the start
 * date.
 */
#include "workspace/calendar/time_labels.h"

#include "model/language.h"
#include "workspace/planning/clock_text.h"

namespace planner::workspace {

std::string format_duration_minutes(std::uint32_t minutes) {
  const bool english = is_english();
  const std::string h = std::to_string(minutes / 60);
  const std::string m = std::to_string(minutes % 60);
  // Tested before the whole hours, because 0 also divides by 60 and would otherwise read "0h".
  if (minutes < 60) return english ? m + "m" : m + " мин";
  if (minutes % 60 == 0) return english ? h + "h" : h + " ч";
  return english ? h + "h " + m + "m" : h + " ч " + m + " мин";
}

std::string task_time_range_label(const Task& task) {
  if (!task.start || !task.time) return {};
  const DateTime start{*task.start, *task.time};
  std::string label = hours_minutes_text(start.time);
  if (!task.estimate_minutes || *task.estimate_minutes == 0) return label;
  const std::optional<DateTime> end = start.plus_minutes(*task.estimate_minutes);
  if (!end) return label;
  label += "\u2013";
  if (end->date != start.date) {
    label += day_month_text(end->date) + " \u00b7 ";
  }
  return label + hours_minutes_text(end->time);
}

}  // namespace planner::workspace
