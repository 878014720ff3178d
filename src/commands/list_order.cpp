/*
 * Holds the list order twice: as a direct comparison of two tasks, and as a numeric key by which
 * pointers are sorted. Both must rank tasks alike, so a change to one needs the same change in the
 * other.
 */
#include "commands/list_order.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <tuple>

namespace planner {

bool before_in_list_order(const Task& a, const Task& b) {
  // An absent optional sorts before every present value.
  return std::tie(a.start, a.time, a.completed, a.priority, a.id) <
         std::tie(b.start, b.time, b.completed, b.priority, b.id);
}

namespace {

// before_in_list_order's fields as plain numbers, absent values lowest, then the task's
// place in the list for ties.
struct ListOrderKey {
  std::uint64_t start = 0;
  std::uint64_t time = 0;
  std::uint32_t completed_and_priority = 0;
  RecordId id = 0;
  std::size_t position = 0;
  const Task* task = nullptr;

  bool operator<(const ListOrderKey& other) const {
    return std::tie(start, time, completed_and_priority, id, position) <
           std::tie(other.start, other.time, other.completed_and_priority, other.id, other.position);
  }
};

ListOrderKey list_order_key(const Task& task, std::size_t position) {
  ListOrderKey key;
  // The added 1 keeps 0 free for a task without a start, which therefore sorts first.
  if (task.start) key.start = static_cast<std::uint64_t>(task.start->days_since_epoch() - INT32_MIN) + 1;
  // Seconds fill the upper 32 bits and nanoseconds the lower. One nanosecond past 9:59:59 gives
  // (35999 << 32 | 1) + 1, just above 9:59:59 itself, and 0 again means absent.
  if (task.time)
    key.time = (static_cast<std::uint64_t>(task.time->seconds_since_midnight()) << 32 | task.time->raw_nanos()) + 1;
  // Completion sits at bit 8, above the priority, so an open task precedes a completed one
  // whatever their priorities, provided priority values stay below 256.
  key.completed_and_priority = (task.completed ? 1u << 8 : 0u) | static_cast<std::uint32_t>(task.priority);
  key.id = task.id;
  key.position = position;
  key.task = &task;
  return key;
}

}  // namespace

void sort_in_list_order(std::vector<const Task*>& places) {
  std::vector<ListOrderKey> keys;
  keys.reserve(places.size());
  for (std::size_t i = 0; i < places.size(); ++i) keys.push_back(list_order_key(*places[i], i));
  // std::sort may reorder equal elements; the position in the key means no two are equal, so ties
  // keep their order.
  std::sort(keys.begin(), keys.end());
  for (std::size_t i = 0; i < keys.size(); ++i) places[i] = keys[i].task;
}

}  // namespace planner
