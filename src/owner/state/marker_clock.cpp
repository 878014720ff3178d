/*
 * Draws the marker of a new owner, checks it and advances it. Callers run
 * check_marker_not_exhausted before a write and advanced_marker once the new plan is in place.
 */
#include "owner/state/marker_clock.h"

#include "platform/random_bytes.h"
#include "profile/storage_error.h"

namespace planner {

RandomSource system_random_source() {
  return [](std::span<std::uint8_t> out) { return posix::system_random_bytes(out); };
}

Result<Marker, LocalError> draw_first_marker(const RandomSource& random) {
  Marker marker;
  // The source's own error is dropped; any failure gives the same error.
  if (!random(marker.incarnation).ok()) return err(unavailable_from_io(io_error_from_random()));
  marker.sequence = 0;
  return marker;
}

Status<LocalError> check_marker_not_exhausted(const Marker& current) {
  if (current.sequence == kLastMarkerSequence) return err(LocalError::storage("marker exhausted"));
  return Unit{};
}

Status<LocalError> check_submitted_marker(const Marker& submitted, const Marker& current) {
  if (submitted != current) return err(LocalError::conflict(current));
  return Unit{};
}

Marker advanced_marker(const Marker& current) {
  // An increment past the last value would wrap to 0 and repeat an earlier marker.
  PLANNER_CHECK(current.sequence != kLastMarkerSequence, "marker advanced past its last sequence");
  Marker next = current;
  ++next.sequence;
  return next;
}

}  // namespace planner
