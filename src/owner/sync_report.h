#pragma once
// The synchronisation problem as clients last saw it, and the rule that counts a change of
// it in the owner's synchronisation generation.

#include <cstdint>
#include <optional>

#include "owner/state/owner_state.h"
#include "records/issue.h"

namespace planner {

// Stores `issue` (none for no problem) and the step code in the state's report. A change
// of the reported problem advances sync_generation by one: another kind, another HTTP
// status, a problem where there was none, none where there was one, or the first problem
// ever reported. The first report of no problem is not a change. Cannot fail.
void publish_sync_report(OwnerState& state, std::optional<Issue> issue, std::uint8_t step);

}  // namespace planner
