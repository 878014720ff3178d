#pragma once
// The fixed orders of the desktop lists: tasks by date, by day, by deadline and for
// placement, reminders newest first, and tags byte by byte. Each is a strict
// "comes before" relation; the sorts that apply them are stable.

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "model/reminder.h"
#include "model/task.h"

namespace planner::workspace {

// Start (none first), time (none first), open before completed, priority High to Low,
// identifier. The list views, Calendar, Timeline and the Matrix before its own order.
bool task_date_order(const Task& a, const Task& b);
// Open before completed, timed before untimed, time, priority, identifier: the lists
// that hold one day (the agenda's day groups, the narrow planner's day).
bool day_list_order(const Task& a, const Task& b);
// By the deadline key (the due date, else the start); tasks without either come last.
// Equal keys are a tie, which the stable sort leaves in their incoming order.
bool task_deadline_order(const Task& a, const Task& b);
// Start (none first), identifier: the candidates of a day's task search.
bool placement_order(const Task& a, const Task& b);
// Later moments first; equal moments are a tie.
bool reminder_order(const Reminder& a, const Reminder& b);
// Byte-wise over UTF-8, a proper prefix first.
bool tag_order(std::string_view a, std::string_view b);

// The due date, else the start date, of a task.
std::optional<Date> deadline_key(const Task& task);

// Stable sorts of a frame's task copies.
void sort_in_deadline_order(std::vector<Task>& tasks);

// The plan's due reminders, newest first, ties in their stored order.
std::vector<const Reminder*> reminders_newest_first(const std::vector<Reminder>& reminders);

// Every distinct tag of the tasks that are not in the trash, in tag order. Case matters:
// "Work" and "work" are two tags.
std::set<std::string> collect_sorted_tags(const std::vector<Task>& tasks);

}  // namespace planner::workspace
