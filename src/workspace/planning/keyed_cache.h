#pragma once
// A value computed from the visible plan and kept between frames while what it was
// computed from stays the same. Every frame asks with the key of its own inputs; a
// different key rebuilds the value. The value is shared and never changed, so a frame that
// holds it keeps a whole list even when an edit in the middle of that frame rebuilds it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "base/date.h"

namespace planner::workspace {

// What every whole-plan value depends on: the visible plan's revision (advanced by every
// replacement of the plan and every submitted edit), its number of tasks (so that a task
// added or removed in place is never missed) and the window's date.
struct PlanStamp {
  std::uint64_t revision = 0;
  std::size_t task_count = 0;
  Date today;

  bool operator==(const PlanStamp&) const = default;
};

template <typename Key, typename Value>
class KeyedCache {
 public:
  // The value for `key`: the kept one when it was built for an equal key, else `build()`.
  template <typename Build>
  std::shared_ptr<const Value> get(const Key& key, Build&& build) {
    if (!value_ || !(key_ == key)) {
      value_ = std::make_shared<const Value>(std::forward<Build>(build)());
      key_ = key;
    }
    return value_;
  }

  // Keeps `value` as the one for `key`, built elsewhere.
  void keep(const Key& key, Value value) {
    value_ = std::make_shared<const Value>(std::move(value));
    key_ = key;
  }

  void clear() {
    value_.reset();
    key_.reset();
  }

 private:
  std::optional<Key> key_;
  std::shared_ptr<const Value> value_;
};

}  // namespace planner::workspace
