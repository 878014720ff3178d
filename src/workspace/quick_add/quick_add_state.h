#pragma once
// What the quick-add field keeps across frames.

#include <optional>
#include <string>

#include "local/protocol/marker.h"

namespace planner::workspace {

struct QuickAddState {
  // The field's text; survives view switches.
  std::string text;
  // The base of the quick add's save while text is in the field: the confirmed snapshot's
  // marker, following it to every newer confirmed snapshot.
  std::optional<Marker> base;
  // The text of a quick add whose save came back unanswered: the task may be stored already,
  // so a late confirmation empties the field as a timely one would.
  std::optional<std::string> sent_text;

  bool operator==(const QuickAddState&) const = default;
};

}  // namespace planner::workspace
