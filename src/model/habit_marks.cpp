/*
 * Computes a habit's completion rate and streaks from its sorted set of marked days, and steps a
 * day's mark. Because the set is ordered, runs are found by comparing neighbouring day numbers,
 * which also works across month and year ends.
 */
#include <algorithm>

#include "model/habit.h"

namespace planner {

std::uint32_t Habit::check_ins_between(Date from, Date to) const {
  if (dates.empty()) return 0;
  const Date start = std::max(from, *dates.begin());
  if (start > to) return 0;
  std::uint64_t points = 0;
  for (auto it = dates.lower_bound(start); it != dates.end() && *it <= to; ++it)
    points += partial.contains(*it) ? 1u : 2u;
  // Both ends belong to the range, so a single day counts as 1 and the division below never meets
  // 0.
  const auto days = static_cast<std::uint64_t>(to.days_since_epoch() - start.days_since_epoch() + 1);
  // The full score is 2 * days, and adding days, half the divisor, rounds half up: 3 points over 4
  // days give (300 + 4) / 8 = 38.
  return static_cast<std::uint32_t>((100 * points + days) / (2 * days));
}

std::uint64_t Habit::longest_streak() const {
  std::uint64_t longest = 0;
  std::uint64_t run = 0;
  std::optional<Date> previous;
  for (const Date& day : dates) {
    const bool follows = previous && previous->days_since_epoch() + 1 == day.days_since_epoch();
    run = follows ? run + 1 : 1;
    longest = std::max(longest, run);
    previous = day;
  }
  return longest;
}

std::uint64_t Habit::current_streak(Date date) const {
  std::optional<Date> first = dates.contains(date) ? std::optional<Date>(date) : date.pred();
  if (!first || !dates.contains(*first)) return 0;
  // Walk the sorted set backwards from the first counted day while the days stay consecutive.
  auto it = std::make_reverse_iterator(dates.upper_bound(*first));
  std::uint64_t count = 0;
  std::int64_t expected = first->days_since_epoch();
  for (; it != dates.rend() && it->days_since_epoch() == expected; ++it, --expected) ++count;
  return count;
}

void Habit::cycle_mark(Date date) {
  // A successful insert means the day was unmarked and is now done.
  if (dates.insert(date).second) return;
  if (partial.insert(date).second) return;
  dates.erase(date);
  partial.erase(date);
}

}  // namespace planner
