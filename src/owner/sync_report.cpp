#include "owner/sync_report.h"

namespace planner {

void publish_sync_report(OwnerState& state, std::optional<Issue> issue, std::uint8_t step) {
  SyncReport& report = state.sync_report;
  // Issue equality covers both the kind and, for Http, the status.
  const bool changed = report.published ? report.issue != issue : issue.has_value();
  if (changed) ++state.sync_generation;
  report.published = true;
  report.issue = issue;
  report.step = step;
}

}  // namespace planner
