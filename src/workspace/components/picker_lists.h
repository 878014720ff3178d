#pragma once
// What the program's combo boxes and choice popups offer: for each list its entries in
// order, with their labels (in the current language) and values. The control that opens a
// list, its label and its width belong to the view that hosts it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/interface_settings.h"
#include "model/navigation/navigation_types.h"
#include "model/plan.h"
#include "model/record_id.h"
#include "model/task.h"
#include "model/task_kinds.h"
#include "workspace/widgets/drop_down.h"

namespace planner::workspace {

class Ui;

template <typename Value>
struct PickerEntry {
  std::string label;
  Value value;

  bool operator==(const PickerEntry&) const = default;
};

template <typename Value>
using PickerEntries = std::vector<PickerEntry<Value>>;

// The task's project: "No project" (none), then every project in plan order by its name.
PickerEntries<std::optional<RecordId>> task_project_entries(const Plan& plan);
// The planner quick entry's project: "Inbox" (none), then the projects.
PickerEntries<std::optional<RecordId>> entry_project_entries(const Plan& plan);
// High, Normal, Low (the task's and the quick entry's priority).
PickerEntries<Priority> priority_entries();
// Does not repeat, Daily, Weekly, Monthly, Yearly, After completion.
PickerEntries<Repeat> repeat_kind_entries();
// The four interface fonts in their order.
PickerEntries<InterfaceFont> interface_font_entries();
// "80%" to "130%" in steps of 10.
PickerEntries<std::uint16_t> interface_size_entries();
// An interface scale as "{}%".
std::string interface_size_label(std::uint16_t scale);
// The focus timer's task: "No task" (none), then the given tasks by their titles.
PickerEntries<std::optional<RecordId>> focus_task_entries(std::span<const Task* const> tasks);
// The bottom bar's shortcuts: today, inbox, someday, planner, upcoming, calendar, board,
// matrix, timeline, habits by their views' titles, leaving out those whose feature the plan
// hides.
PickerEntries<NavigationItem> bottom_bar_entries(const Plan& plan);

// The label of the entry holding `value`; empty when none does.
template <typename Value>
std::string picker_label(const PickerEntries<Value>& entries, const Value& value) {
  for (const PickerEntry<Value>& entry : entries)
    if (entry.value == value) return entry.label;
  return {};
}

// The entries top to bottom as choices of a drop-down list (drop_down_entry), each selected
// while its value is `current`; a chosen entry's value goes into `current` and closes the
// list. Returns whether `current` changed.
template <typename Value>
bool picker_list(Ui& ui, const PickerEntries<Value>& entries, Value& current) {
  bool changed = false;
  for (const PickerEntry<Value>& entry : entries) {
    if (drop_down_entry(ui, entry.label, entry.value == current) && !(entry.value == current)) {
      current = entry.value;
      changed = true;
    }
  }
  return changed;
}

}  // namespace planner::workspace
