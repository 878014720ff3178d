/*
 * Replaces a plan's contents with another's while keeping what belongs to this device. The
 * incoming plan is a by-value copy that is patched first with the larger counters, the device
 * settings and the missing reminders, and only then moved over the current one in a single
 * assignment.
 */
#include <algorithm>
#include <utility>

#include "model/plan.h"

namespace planner {

namespace {

// A present floor beats an absent one: none and 7 give 7, while 9 and 7 give 9.
std::optional<RecordId> larger_floor(std::optional<RecordId> a, std::optional<RecordId> b) {
  if (a && b) return std::max(*a, *b);
  return a ? a : b;
}

bool same_moment(const Reminder& a, const Reminder& b) { return a.task_id == b.task_id && a.at == b.at; }

}  // namespace

void Plan::replace_with(Plan other) {
  other.next_id = std::max(next_id, other.next_id);
  other.local_id_floor = larger_floor(local_id_floor, other.local_id_floor);

  other.copy_device_settings(*this);

  // Reminders this device collected survive unless the other plan already holds them.
  const std::size_t other_count = other.reminders.size();
  for (Reminder& reminder : reminders) {
    // Recomputed on each pass because push_back may reallocate; stopping at the original count
    // compares only with the other plan's own reminders.
    const auto end = other.reminders.begin() + static_cast<std::ptrdiff_t>(other_count);
    const bool held =
        std::any_of(other.reminders.begin(), end, [&reminder](const Reminder& r) { return same_moment(r, reminder); });
    if (!held) other.reminders.push_back(std::move(reminder));
  }

  *this = std::move(other);
}

void Plan::copy_device_settings(const Plan& device) {
  language = device.language;
  interface_font = device.interface_font;
  appearance = device.appearance;
  accent = device.accent;
  interface_scale = device.interface_scale;
  disabled_features = device.disabled_features;
  collapsed_navigation = device.collapsed_navigation;
  navigation_order = device.navigation_order;
}

}  // namespace planner
