#pragma once
// The owner's marker: a random incarnation per owner process and a sequence that counts the
// plan changes made durable since. Markers are compared for equality only.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>

#include "base/result.h"
#include "platform/io_error.h"
#include "protocol/local_error.h"
#include "protocol/marker.h"

namespace planner {

// Fills the given bytes from a random source, or reports the source's failure.
using RandomSource = std::function<Status<IoError>(std::span<std::uint8_t>)>;

// The operating system's random source.
RandomSource system_random_source();

inline constexpr std::uint64_t kLastMarkerSequence = std::numeric_limits<std::uint64_t>::max();

// The marker of a new owner process: 16 fresh random bytes and sequence 0. Errors:
// Unavailable "unexpected situation" when the source fails.
Result<Marker, LocalError> draw_first_marker(const RandomSource& random);

// Refuses a commit before anything is written when the sequence cannot grow any more:
// Storage "marker exhausted".
Status<LocalError> check_marker_not_exhausted(const Marker& current);

// Refuses a submission based on another marker than the current one: Conflict carrying
// the current marker.
Status<LocalError> check_submitted_marker(const Marker& submitted, const Marker& current);

// The marker after one more durable plan change; the same incarnation. The sequence must
// not be exhausted (checked before the write).
Marker advanced_marker(const Marker& current);

}  // namespace planner
