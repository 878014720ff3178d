/*
 * Decides whether a view may be shown and what a request to switch does, from the view's
 * descriptor and the plan's features. It changes no state; the caller acts on the answer.
 */
#include "workspace/planning/view_switch.h"

#include "model/navigation/features.h"
#include "workspace/planning/view_descriptors.h"

namespace planner::workspace {

bool view_available(const Plan& plan, const View& view) {
  const std::optional<AppFeature> feature = view_descriptor(view.kind()).feature;
  return !feature || feature_enabled(plan, *feature);
}

ViewSwitch view_switch(const Plan& plan, const View& current, const View& next) {
  // Tested first, so asking for the current view gives Unchanged even when its feature is hidden.
  if (next == current) return ViewSwitch::Unchanged;
  if (!view_available(plan, next)) return ViewSwitch::Refused;
  return ViewSwitch::Switched;
}

}  // namespace planner::workspace
