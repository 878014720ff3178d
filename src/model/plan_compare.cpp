/*
 * Compares the plan's sorted collections with the containers' own equality, which checks sizes and
 * then members pairwise, and removes a key from a sorted set of texts.
 */
#include "model/plan_compare.h"

namespace planner {

bool day_order_eq(const std::map<Date, std::vector<RecordId>>& a, const std::map<Date, std::vector<RecordId>>& b) {
  return a == b;
}

bool skipped_occurrences_eq(const std::set<std::pair<RecordId, Date>>& a,
                            const std::set<std::pair<RecordId, Date>>& b) {
  return a == b;
}

bool purged_series_completions_eq(const std::map<RecordId, std::pair<Date, Date>>& a,
                                  const std::map<RecordId, std::pair<Date, Date>>& b) {
  return a == b;
}

bool date_set_eq(const std::set<Date>& a, const std::set<Date>& b) { return a == b; }

// The view is copied into a string because this set's erase takes its own key type.
bool sync_map_remove_key(std::set<std::string>& set, std::string_view key) { return set.erase(std::string(key)) > 0; }

}  // namespace planner
