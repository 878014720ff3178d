#pragma once
// The Eisenhower matrix's sorting: a High-priority task is important; a task whose due date
// (or, without one, its start date) is today or earlier is urgent.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/date.h"
#include "model/plan.h"
#include "model/task.h"
#include "workspace/native/color.h"
#include "workspace/planning/listed_task.h"
#include "workspace/theme/palette.h"

namespace planner::workspace {

enum class Quadrant : std::uint8_t { Do, Schedule, Delegate, Defer };

inline constexpr std::array<Quadrant, 4> kQuadrants = {Quadrant::Do, Quadrant::Schedule, Quadrant::Delegate,
                                                       Quadrant::Defer};

// Important and urgent: Do; important only (a task without dates included): Schedule;
// urgent only: Delegate; neither: Defer.
Quadrant matrix_quadrant(const Task& task, Date today);

// The tasks of each quadrant (indexed by Quadrant), each in the list's order: `tasks` point
// into `plan`'s tasks.
using QuadrantTasks = std::array<std::vector<ListedTask>, kQuadrants.size()>;
QuadrantTasks split_into_quadrants(const Plan& plan, const std::vector<const Task*>& tasks, Date today);

// The quadrant's title and subtitle in the current language.
const char* quadrant_title(Quadrant quadrant);
const char* quadrant_subtitle(Quadrant quadrant);
// Do red, Schedule accent, Delegate yellow, Defer muted text.
Color quadrant_color(Quadrant quadrant, const Palette& palette);

// From 520 points the quadrants form two rows of two; below they are stacked.
bool matrix_side_by_side(float width);

}  // namespace planner::workspace
