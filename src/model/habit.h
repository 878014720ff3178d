#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/date.h"
#include "model/record_id.h"

namespace planner {

// A habit: the days it is marked (done or partly done) and, among them, the partly done days.
struct Habit {
  RecordId id = 0;
  std::string name;
  std::set<Date> dates;
  std::set<Date> partial;

  bool operator==(const Habit&) const = default;

  static void clone_into_vec(const std::vector<Habit>& source, std::vector<Habit>& target);

  // Marks and statistics (habit_marks.cpp). A partial day counts as marked for the streaks
  // and as half a day for the rate.

  // The completion rate from `from` (or the first marked day, when later) through `to`, as a
  // whole percentage rounded half up; 0 without marks or when that start lies after `to`.
  std::uint32_t check_ins_between(Date from, Date to) const;
  // The longest run of consecutive marked days; 0 without marks.
  std::uint64_t longest_streak() const;
  // The run of consecutive marked days ending at `date`, or at the day before when `date`
  // itself is unmarked (a streak that reached yesterday still counts today).
  std::uint64_t current_streak(Date date) const;
  // Moves the day's mark one step: unmarked, done, partial, unmarked.
  void cycle_mark(Date date);
};

}  // namespace planner
