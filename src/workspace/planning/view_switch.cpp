#include "workspace/planning/view_switch.h"

#include "model/navigation/features.h"

namespace planner::workspace {

std::optional<AppFeature> view_feature(const View& view) {
  switch (view.kind()) {
    case ViewKind::Planner:
      return AppFeature::Planner;
    case ViewKind::Upcoming:
      return AppFeature::Upcoming;
    case ViewKind::Search:
      return AppFeature::Search;
    case ViewKind::Calendar:
      return AppFeature::Calendar;
    case ViewKind::Board:
      return AppFeature::Board;
    case ViewKind::Matrix:
      return AppFeature::Matrix;
    case ViewKind::Timeline:
      return AppFeature::Timeline;
    case ViewKind::Habits:
      return AppFeature::Habits;
    case ViewKind::Timer:
      return AppFeature::FocusTimer;
    case ViewKind::Inbox:
    case ViewKind::Today:
    case ViewKind::Someday:
    case ViewKind::Project:
    case ViewKind::Tag:
    case ViewKind::Archive:
    case ViewKind::Trash:
    case ViewKind::Settings:
      return std::nullopt;
  }
  return std::nullopt;
}

bool view_available(const Plan& plan, const View& view) {
  const std::optional<AppFeature> feature = view_feature(view);
  return !feature || feature_enabled(plan, *feature);
}

ViewSwitch view_switch(const Plan& plan, const View& current, const View& next) {
  if (next == current) return ViewSwitch::Unchanged;
  if (!view_available(plan, next)) return ViewSwitch::Refused;
  return ViewSwitch::Switched;
}

}  // namespace planner::workspace
