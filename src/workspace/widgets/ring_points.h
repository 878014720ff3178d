#pragma once
// Circular shapes drawn as polylines: the focus timer's ring and the icons' arcs.
// Angles are radians; with y pointing down, growing angles turn clockwise.

#include <array>
#include <cstdint>
#include <vector>

#include "workspace/native/geometry.h"

namespace planner::workspace {

// The share of the phase still to run, min(1, remaining / phase length); 0 for an empty phase.
float timer_ring_fraction(std::uint64_t remaining_seconds, std::uint64_t phase_seconds);

// The 97 points of the ring from 12 o'clock clockwise over `fraction` of the circle; none
// when the fraction is not above 0 (no ring is drawn then).
std::vector<Vec2> timer_ring_points(float fraction, Vec2 centre, float radius);

// The 21 points of an arc of radius r around (x_offset, 0) from angle `start` over `sweep`,
// in icon units.
std::array<Vec2, 21> arc_points(float start, float sweep, float x_offset, float radius);

// The 13 points of the right half circle of radius 4 around (3, 2), from its top to its
// bottom, in icon units.
std::array<Vec2, 13> clock_ring_points();

}  // namespace planner::workspace
