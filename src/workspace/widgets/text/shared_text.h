#pragma once
// A text that a shared value holds (the description of a task copy kept as
// std::shared_ptr<const Task>): its bytes stay as they are while that value lives, so the
// value's identity tells the version of the text without reading it.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace planner::workspace {

struct SharedText {
  std::string_view text;
  // The value `text` lies in; it must never change while it lives.
  std::shared_ptr<const void> owner;
};

// Whether `kept`, a weak reference taken of a value, still refers to `owner`, living: the
// kept reference holds the value's control block, so no other value can take its place.
inline bool same_living_owner(const std::weak_ptr<const void>& kept, const std::shared_ptr<const void>& owner) {
  return owner != nullptr && !kept.owner_before(owner) && !owner.owner_before(kept) && !kept.expired();
}

// A text of its own shared value.
inline SharedText shared_text(std::string text) {
  auto owner = std::make_shared<const std::string>(std::move(text));
  return SharedText{*owner, owner};
}

}  // namespace planner::workspace
