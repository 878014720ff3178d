#pragma once
// Which views the user's hidden features close, and what a request to switch views does.

#include <cstdint>
#include <optional>

#include "model/navigation/navigation_types.h"
#include "model/plan.h"
#include "model/view.h"

namespace planner::workspace {

// The feature whose hiding closes the view; absent for the views that are always there
// (Inbox, Today, Someday, a project, a tag, Archive, Trash, Settings).
std::optional<AppFeature> view_feature(const View& view);
// Whether the plan lets the view be shown.
bool view_available(const Plan& plan, const View& view);

enum class ViewSwitch : std::uint8_t {
  Unchanged,  // the view is the current one
  Refused,    // its feature is hidden: view and selection stay as they are
  Switched,   // the view changes; the selection of the old view is reset
};

// What switching from `current` to `next` does. Views are equal by kind and payload, a
// tag's text compared byte for byte.
ViewSwitch view_switch(const Plan& plan, const View& current, const View& next);

}  // namespace planner::workspace
