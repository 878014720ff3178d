/*
 * Keeps one owed entry per task, adding new sessions to it.
 */
#include "workspace/app/focus_session_ledger.h"

#include <limits>

namespace planner::workspace {

void FocusSessionLedger::owe(RecordId task, std::uint32_t count) {
  for (OwedFocusSessions& entry : owed) {
    if (entry.task != task) continue;
    // Saturates instead of wrapping: 5 below the maximum, a count of 8 adds 5.
    const std::uint32_t room = std::numeric_limits<std::uint32_t>::max() - entry.count;
    entry.count += count < room ? count : room;
    return;
  }
  owed.push_back({task, count});
}

}  // namespace planner::workspace
