#pragma once
// The focus sessions the timer has counted but the owner has not confirmed yet. A finished
// focus phase is counted at most once: while another save or action is unsettled, or after
// a refused save, the session stays owed (task and count) and is added to the task in the
// confirmed plan once the link is quiet again; a save whose answer is late or unknown is
// followed until its answer or the next confirmed read tells whether it holds the session.

#include <cstdint>
#include <optional>
#include <vector>

#include "model/record_id.h"

namespace planner::workspace {

struct OwedFocusSessions {
  RecordId task = 0;
  std::uint32_t count = 0;

  bool operator==(const OwedFocusSessions&) const = default;
};

// A submission of counted sessions whose outcome is still open.
struct FocusSessionsInFlight {
  enum class Awaiting : std::uint8_t {
    Answer,  // the save is pending: its late answer decides
    Read,    // the outcome is unknown: the next confirmed read decides
  };
  OwedFocusSessions sessions;
  // The task's count in the confirmed plan the submission was based on.
  std::uint32_t count_before = 0;
  Awaiting awaiting = Awaiting::Answer;

  bool operator==(const FocusSessionsInFlight&) const = default;
};

struct FocusSessionLedger {
  std::vector<OwedFocusSessions> owed;
  std::optional<FocusSessionsInFlight> in_flight;

  bool operator==(const FocusSessionLedger&) const = default;

  // Adds `count` sessions owed to `task`.
  void owe(RecordId task, std::uint32_t count);
  bool empty() const { return owed.empty() && !in_flight; }
};

}  // namespace planner::workspace
