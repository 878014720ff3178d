#pragma once
// Tests: a worker link to a scripted owner, holding a given synchronisation status and an
// empty confirmed plan; its change events are sent by the test.

#include <memory>
#include <optional>
#include <utility>

#include "workspace/app/worker_link.h"
#include "workspace/testing/scripted_owner.h"

namespace planner::workspace::testing {

inline WorkerLink scripted_link(std::shared_ptr<const ScriptedOwner> owner, SyncStatus status,
                                const RepaintHandle& repaint, std::optional<Sender<WorkspaceEvent>>& events) {
  auto [sender, receiver] = make_channel<WorkspaceEvent>();
  events.emplace(std::move(sender));
  return WorkerLink(Versioned<Plan>{}, std::move(status), std::move(receiver), std::move(owner), StopOnDrop(), repaint);
}

}  // namespace planner::workspace::testing
