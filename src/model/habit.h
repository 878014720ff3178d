#pragma once

#include <set>
#include <string>
#include <vector>

#include "model/date.h"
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
  static bool slice_eq(const std::vector<Habit>& a, const std::vector<Habit>& b) { return a == b; }
};

}  // namespace planner
