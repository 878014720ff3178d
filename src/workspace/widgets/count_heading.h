#pragma once
// The heading of a group of tasks: a dot in the group's colour, the title, and the count.

#include <cstdint>
#include <string_view>

#include "workspace/native/color.h"

namespace planner::workspace {

class Ui;

// On one row: a 12 × 12 cell with a disc of radius 4 in the colour, the title as strong
// text in the body style, and the count in decimal as a tinted badge in the colour (a
// count of 0 included).
void count_heading(Ui& ui, Color color, std::string_view title, std::uint64_t count);

}  // namespace planner::workspace
