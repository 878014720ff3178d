#pragma once
// Which views the user's hidden features close, and what a request to switch views does.

#include <cstdint>

#include "model/plan.h"
#include "model/view.h"

namespace planner::workspace {

// Whether the plan lets the view be shown: its feature (view_descriptor) is not hidden.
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
