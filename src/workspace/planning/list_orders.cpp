/*
 * Supplies the comparison functions behind the desktop lists, and the helpers that sort or collect
 * with them. The multi-key orders compare tuples of references, so the position of a field in the
 * tuple is its rank. Deadlines and reminders compare a single key and leave ties to the stable
 * sorts, while tags go through a collector that sorts them itself.
 */
#include "workspace/planning/list_orders.h"

#include <algorithm>
#include <string_view>
#include <tuple>

#include "commands/list_order.h"
#include "workspace/planning/tag_collector.h"

namespace planner::workspace {

bool task_date_order(const Task& a, const Task& b) {
  // The command interface lists tasks in the same order.
  return before_in_list_order(a, b);
}

bool day_list_order(const Task& a, const Task& b) {
  // An empty optional compares less than any time, so without this flag ahead of the time untimed
  // tasks would come first.
  const bool a_untimed = !a.time.has_value();
  const bool b_untimed = !b.time.has_value();
  return std::tie(a.completed, a_untimed, a.time, a.priority, a.id) <
         std::tie(b.completed, b_untimed, b.time, b.priority, b.id);
}

std::optional<Date> deadline_key(const Task& task) { return task.due ? task.due : task.start; }

bool task_deadline_order(const Task& a, const Task& b) {
  const std::optional<Date> a_key = deadline_key(a);
  const std::optional<Date> b_key = deadline_key(b);
  // Testing a first makes two tasks without a key compare false both ways, a tie, as a strict
  // order needs.
  if (!a_key) return false;
  if (!b_key) return true;
  return *a_key < *b_key;
}

bool placement_order(const Task& a, const Task& b) { return std::tie(a.start, a.id) < std::tie(b.start, b.id); }

bool reminder_order(const Reminder& a, const Reminder& b) { return a.at > b.at; }

bool tag_order(std::string_view a, std::string_view b) {
  // std::string_view compares through char_traits<char>, which orders bytes as unsigned.
  return a < b;
}

void sort_in_deadline_order(std::vector<Task>& tasks) {
  std::stable_sort(tasks.begin(), tasks.end(), task_deadline_order);
}

// The result points into the given vector and is valid only while that vector lives unchanged.
std::vector<const Reminder*> reminders_newest_first(const std::vector<Reminder>& reminders) {
  std::vector<const Reminder*> sorted;
  sorted.reserve(reminders.size());
  for (const Reminder& reminder : reminders) sorted.push_back(&reminder);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Reminder* a, const Reminder* b) { return reminder_order(*a, *b); });
  return sorted;
}

std::set<std::string> collect_sorted_tags(const std::vector<Task>& tasks) {
  TagCollector collector;
  for (const Task& task : tasks) collector.add(task);
  return collector.sorted();
}

}  // namespace planner::workspace
