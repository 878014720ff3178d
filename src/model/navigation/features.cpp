/*
 * Stores the features switched off, so one absent from the set is enabled and repeating a call
 * changes nothing.
 */
#include "model/navigation/features.h"

namespace planner {

bool feature_enabled(const Plan& plan, AppFeature feature) { return !plan.disabled_features.contains(feature); }

void Plan::set_feature_enabled(AppFeature feature, bool enabled) {
  if (enabled)
    disabled_features.erase(feature);
  else
    disabled_features.insert(feature);
}

}  // namespace planner
