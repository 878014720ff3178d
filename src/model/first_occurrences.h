#pragma once
// Repairs for stored lists that may hold duplicates or foreign values.

#include <algorithm>
#include <set>
#include <vector>

namespace planner {

// The values that `keep` accepts, each only at its first occurrence, in their order.
template <typename T, typename Keep>
std::vector<T> first_occurrences(const std::vector<T>& values, Keep keep) {
  std::vector<T> kept;
  std::set<T> seen;
  for (const T& value : values)
    if (keep(value) && seen.insert(value).second) kept.push_back(value);
  return kept;
}

// Appends, in their order, the values of `all` that `list` does not hold yet.
template <typename T, typename Range>
void append_missing(std::vector<T>& list, const Range& all) {
  for (const T& value : all)
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

}  // namespace planner
