#pragma once
// The replies of the window's background jobs.

#include <optional>
#include <variant>

#include "model/plan.h"
#include "protocol/versioned.h"
#include "records/sync_status.h"
#include "workspace/planning/sidebar_summary.h"

namespace planner::workspace {

// The successful reply of a save job (SaveConfirmed) or a settings action (the others).
// Both share the link's one action slot.
struct SaveConfirmed {
  Versioned<Plan> saved;  // the plan as saved, with its new marker
};
struct VersionChoiceSaved {};
struct SyncRequested {};
struct PlanCopySaved {};
struct SavedPairChanged {};
using SaveOutcome = std::variant<SaveConfirmed, VersionChoiceSaved, SyncRequested, PlanCopySaved, SavedPairChanged>;

// The successful reply of a read of the confirmed workspace.
struct ConfirmedRead {
  SyncStatus sync_status;
  // Absent when the owner's marker was the known one and the read was not forced.
  std::optional<Versioned<Plan>> plan;
  // The plan's sidebar summary, built by the read job beside it.
  std::optional<SidebarSummary> sidebar;
};

}  // namespace planner::workspace
