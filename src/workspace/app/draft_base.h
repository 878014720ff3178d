#pragma once
// Where an open draft's save stands against the confirmed plan. A draft keeps the marker
// its save is based on and the stored version of what it edits as of that marker (none for
// a new record). When the confirmed plan moves on and what the draft edits is stored as
// before, the base follows, since a save could overwrite nothing new. Otherwise the base
// stays behind, the plan-changed banner shows the stored version, and a save made once the
// banner showed it is based on it: the draft applies its changes over what the user saw.

#include <optional>
#include <utility>

#include "protocol/marker.h"

namespace planner::workspace {

// The confirmed plan is `confirmed` (none without a link), storing what the draft edits as
// `stored`: the base follows while that is the base version.
// `stored` is where the confirmed plan holds it (null: it holds none), compared in place, so
// that a long record is not copied each time the plan moves on.
template <typename Version>
void follow_when_unchanged(std::optional<Marker>& base, const std::optional<Version>& base_version,
                           const std::optional<Marker>& confirmed, const Version* stored) {
  const bool unchanged = base_version ? stored != nullptr && *base_version == *stored : stored == nullptr;
  if (unchanged) base = confirmed;
}

template <typename Version>
void follow_when_unchanged(std::optional<Marker>& base, const std::optional<Version>& base_version,
                           const std::optional<Marker>& confirmed, const std::optional<Version>& stored) {
  follow_when_unchanged(base, base_version, confirmed, stored ? &*stored : nullptr);
}

// The marker of the confirmed plan the banner stands for: the confirmed marker while the
// base differs from it (the banner shows), none otherwise.
inline std::optional<Marker> banner_plan_marker(const std::optional<Marker>& base,
                                                const std::optional<Marker>& confirmed) {
  return base != confirmed ? confirmed : std::nullopt;
}

// A save, when the banner showed the confirmed plan (`shown`, from an earlier frame, is its
// marker): from now on the draft is based on that plan and its stored version.
template <typename Version>
void base_on_shown(std::optional<Marker>& base, std::optional<Version>& base_version,
                   const std::optional<Marker>& shown, const std::optional<Marker>& confirmed,
                   std::optional<Version> stored) {
  if (!shown || shown != confirmed) return;
  base = confirmed;
  base_version = std::move(stored);
}

// The base of a form that keeps no other draft state: the marker its save is based on, the
// stored version of what it changes as of that marker, and the confirmed marker whose plan
// the plan-changed banner showed in the last frame drawn.
template <typename Version>
struct FormBase {
  std::optional<Marker> marker;
  std::optional<Version> version;
  std::optional<Marker> banner_marker;

  bool operator==(const FormBase&) const = default;
};

template <typename Version>
void follow_when_unchanged(FormBase<Version>& base, const std::optional<Marker>& confirmed, const Version* stored) {
  follow_when_unchanged(base.marker, base.version, confirmed, stored);
}

template <typename Version>
void base_on_shown(FormBase<Version>& base, const std::optional<Marker>& confirmed, std::optional<Version> stored) {
  base_on_shown(base.marker, base.version, base.banner_marker, confirmed, std::move(stored));
}

}  // namespace planner::workspace
