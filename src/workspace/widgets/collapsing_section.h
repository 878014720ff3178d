#pragma once
// A foldable section: a header row with the title and, while open, an indented body.

#include <functional>
#include <string_view>

namespace planner::workspace {

class Ui;

// Closed at first; the open state is kept under the title. Opening and closing move: the
// body is laid out whole but shown cut to a growing or shrinking height (section_motion.h),
// and what follows moves with it. Returns whether it is open.
bool collapsing_section(Ui& ui, std::string_view title, const std::function<void(Ui&)>& body);

}  // namespace planner::workspace
