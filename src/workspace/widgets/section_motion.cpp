/*
 * Derives a section's openness from its last flip and the time given, so no per-frame stepping is
 * needed. Room and movement both follow from section_openness.
 */
#include "workspace/widgets/section_motion.h"

#include <algorithm>

namespace planner::workspace {

float section_openness(const SectionMotion& motion, double now) {
  // A time before the flip counts as no movement.
  const double moved = std::max(now - motion.flipped_at, 0.0) / kSectionMotionSeconds;
  const double from = motion.flipped_from;
  const double openness = motion.open ? from + moved : from - moved;
  // A step of the toolkit's clock rounds: within a hair of an end, it is there.
  constexpr double kHair = 1e-4;
  if (openness < kHair) return 0;
  if (openness > 1 - kHair) return 1;
  return static_cast<float>(openness);
}

float section_room(const SectionMotion& motion, double now, float gap) {
  if (!motion.full_height) return 0;
  return (*motion.full_height + gap) * section_openness(motion, now);
}

// Plain comparisons suffice because section_openness returns exactly 0 or 1 near the ends.
bool section_moving(const SectionMotion& motion, double now) {
  const float openness = section_openness(motion, now);
  return motion.open ? openness < 1 : openness > 0;
}

void follow_section(SectionMotion& motion, bool open, double now) {
  if (motion.open == open) return;
  // Must be read before the two lines below overwrite what it is computed from.
  motion.flipped_from = section_openness(motion, now);
  motion.flipped_at = now;
  motion.open = open;
}

}  // namespace planner::workspace
