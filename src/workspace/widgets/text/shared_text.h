#pragma once
// A text that a shared value holds (the description of a task copy kept as
// std::shared_ptr<const Task>): its bytes stay as they are while that value lives, so the
// value's identity tells the version of the text without reading it.

#include <memory>
#include <string_view>

namespace planner::workspace {

struct SharedText {
  std::string_view text;
  // The value `text` lies in; it must never change while it lives.
  std::shared_ptr<const void> owner;
};

}  // namespace planner::workspace
