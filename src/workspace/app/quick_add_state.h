#pragma once
// What the quick-add field keeps across frames.

#include <optional>
#include <string>

#include "protocol/marker.h"
#include "workspace/app/unsettled_save.h"

namespace planner::workspace {

struct QuickAddState {
  // The field's text; survives view switches.
  std::string text;
  // The base of the quick add's save while text is in the field: the confirmed snapshot's
  // marker, following it to every newer confirmed snapshot.
  std::optional<Marker> base;
  // A quick add whose save came back without a definite answer: the field's text then and
  // the task sent, kept until its fate is known. The text stays in the field meanwhile and
  // after: the user sees the task once stored and clears the field themselves.
  std::optional<UnsettledSave<std::string, SentTask>> unsettled;

  bool operator==(const QuickAddState&) const = default;
};

}  // namespace planner::workspace
