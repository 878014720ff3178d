/*
 * Samples circles at evenly spaced angles into points for polylines, both ends included, so n
 * segments give n + 1 points. The timer ring's length follows its fraction while its number of
 * segments stays the same.
 */
#include "workspace/widgets/ring_points.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace planner::workspace {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr std::size_t kTimerRingSegments = 96;
constexpr std::size_t kArcSegments = 20;
constexpr std::size_t kClockRingSteps = 12;

}  // namespace

float timer_ring_fraction(std::uint64_t remaining_seconds, std::uint64_t phase_seconds) {
  if (phase_seconds == 0) return 0;
  // More time than the phase holds counts as a full ring: 90 of 60 seconds gives 1, not 1.5.
  return std::min(1.0f, static_cast<float>(remaining_seconds) / static_cast<float>(phase_seconds));
}

std::vector<Vec2> timer_ring_points(float fraction, Vec2 centre, float radius) {
  // Written as a negation so that NaN also gives no points.
  if (!(fraction > 0)) return {};
  std::vector<Vec2> points;
  points.reserve(kTimerRingSegments + 1);
  for (std::size_t i = 0; i <= kTimerRingSegments; ++i) {
    // The quarter turn taken off puts point 0 at 12 o'clock; with a fraction of 0.25 the last
    // point is at angle 0, 3 o'clock.
    const float angle = fraction * 2 * kPi * static_cast<float>(i) / kTimerRingSegments - kPi / 2;
    points.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
  }
  return points;
}

std::array<Vec2, 21> arc_points(float start, float sweep, float x_offset, float radius) {
  std::array<Vec2, kArcSegments + 1> points;
  for (std::size_t i = 0; i <= kArcSegments; ++i) {
    const float angle = start + static_cast<float>(i) * sweep / kArcSegments;
    points[i] = {x_offset + radius * std::cos(angle), radius * std::sin(angle)};
  }
  return points;
}

std::array<Vec2, 13> clock_ring_points() {
  std::array<Vec2, kClockRingSteps + 1> points;
  for (std::size_t i = 0; i <= kClockRingSteps; ++i) {
    const float angle = static_cast<float>(i) * kPi / kClockRingSteps - kPi / 2;
    points[i] = {3 + 4 * std::cos(angle), 2 + 4 * std::sin(angle)};
  }
  return points;
}

}  // namespace planner::workspace
