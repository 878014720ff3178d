#pragma once
// Equalities of the plan's sorted collections, used to tell whether anything changed.
// Each holds when both sides have the same members, equal one by one in ascending order.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/date.h"
#include "model/record_id.h"

namespace planner {

// The same dates, each with the same identifiers in the same order.
bool day_order_eq(const std::map<Date, std::vector<RecordId>>& a, const std::map<Date, std::vector<RecordId>>& b);
// The same (series, date) pairs.
bool skipped_occurrences_eq(const std::set<std::pair<RecordId, Date>>& a, const std::set<std::pair<RecordId, Date>>& b);
// The same series, each with the same two dates.
bool purged_series_completions_eq(const std::map<RecordId, std::pair<Date, Date>>& a,
                                  const std::map<RecordId, std::pair<Date, Date>>& b);
// The same dates (a habit's marked or partial days).
bool date_set_eq(const std::set<Date>& a, const std::set<Date>& b);

// Removes the text (compared by bytes) from the sorted set; returns whether it was there.
// Used to take back an origin whose recorded verification could not be saved.
bool sync_map_remove_key(std::set<std::string>& set, std::string_view key);

}  // namespace planner
