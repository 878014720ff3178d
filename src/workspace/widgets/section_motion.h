#pragma once
// How much of a foldable section's body shows while it opens or closes: it moves at a steady
// speed between closed and open, from where it stood when its state last flipped, and takes
// that share of the room the body took on its last whole showing.

#include <optional>

namespace planner::workspace {

// The time a section takes to open or close all the way, in seconds.
inline constexpr double kSectionMotionSeconds = 1.0 / 12;

struct SectionMotion {
  bool open = false;
  // When `open` last flipped (seconds of the toolkit's clock) and how far open it was then.
  double flipped_at = 0;
  float flipped_from = 0;
  // The body's height when last shown whole; none before it first was.
  std::optional<float> full_height;
};

// How far open the section is at `now`: 0 closed, 1 open.
float section_openness(const SectionMotion& motion, double now);
// The room the body takes below its header at `now`, the `gap` after it included: the
// openness share of its last whole height and the gap (none known: nothing). The body shows
// down to the room less the gap.
float section_room(const SectionMotion& motion, double now, float gap);
// Whether it is still opening or closing at `now`.
bool section_moving(const SectionMotion& motion, double now);
// Follows the section's open state: a flip starts moving from where it stands at `now`.
void follow_section(SectionMotion& motion, bool open, double now);

}  // namespace planner::workspace
