#pragma once
// Features the user has hidden on this device.

#include "model/navigation/navigation_types.h"
#include "model/plan.h"

namespace planner {

// True when the feature is not among the plan's disabled features.
bool feature_enabled(const Plan& plan, AppFeature feature);

}  // namespace planner
