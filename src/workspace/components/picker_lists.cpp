/*
 * Builds label and value pairs from the plan's records or from the fixed arrays below. Nothing is
 * kept between calls, so each call picks up the current language and plan; callers should go by an
 * entry's value, since labels such as project names may repeat.
 */
#include "workspace/components/picker_lists.h"

#include "model/language.h"
#include "workspace/planning/navigation_item_view.h"
#include "workspace/planning/view_switch.h"
#include "workspace/planning/view_title.h"

namespace planner::workspace {

namespace {

// The entry without a record comes first, so even a plan with no projects offers one choice.
PickerEntries<std::optional<RecordId>> projects_after(const Plan& plan, const char* none_label) {
  PickerEntries<std::optional<RecordId>> entries{{none_label, std::nullopt}};
  for (const Project& project : plan.projects) entries.push_back({project.name, project.id});
  return entries;
}

// The array's element type and the label function's parameter must be the same type, as both
// deduce `Value`; the array's length is deduced as well.
template <typename Value, std::size_t N>
PickerEntries<Value> labelled(const Value (&values)[N], const char* (*label)(Value)) {
  PickerEntries<Value> entries;
  for (const Value value : values) entries.push_back({label(value), value});
  return entries;
}

// The order here is the order shown, and a value missing from its array is not offered.
constexpr Priority kPriorities[] = {Priority::High, Priority::Normal, Priority::Low};
constexpr Repeat kRepeatKinds[] = {Repeat::Never,   Repeat::Daily,  Repeat::Weekly,
                                   Repeat::Monthly, Repeat::Yearly, Repeat::AfterCompletion};
constexpr InterfaceFont kFonts[] = {InterfaceFont::Default, InterfaceFont::LiberationSans,
                                    InterfaceFont::LiberationSerif, InterfaceFont::LiberationMono};
constexpr std::uint16_t kScales[] = {80, 90, 100, 110, 120, 130};

}  // namespace

PickerEntries<std::optional<RecordId>> task_project_entries(const Plan& plan) {
  return projects_after(plan, bilingual("Без проекта", "No project"));
}

PickerEntries<std::optional<RecordId>> entry_project_entries(const Plan& plan) {
  return projects_after(plan, bilingual("Входящие", "Inbox"));
}

PickerEntries<Priority> priority_entries() { return labelled(kPriorities, priority_label); }

PickerEntries<Repeat> repeat_kind_entries() { return labelled(kRepeatKinds, repeat_label); }

PickerEntries<InterfaceFont> interface_font_entries() { return labelled(kFonts, interface_font_label); }

// Has its own loop because interface_size_label returns a std::string, while `labelled` takes
// functions returning const char*.
PickerEntries<std::uint16_t> interface_size_entries() {
  PickerEntries<std::uint16_t> entries;
  for (const std::uint16_t scale : kScales) entries.push_back({interface_size_label(scale), scale});
  return entries;
}

// Works for any scale, also one that is not offered: 115 gives "115%".
std::string interface_size_label(std::uint16_t scale) { return std::to_string(scale) + "%"; }

// The pointers are dereferenced unchecked, so none may be null; title and id are copied into the
// entries.
PickerEntries<std::optional<RecordId>> focus_task_entries(std::span<const Task* const> tasks) {
  PickerEntries<std::optional<RecordId>> entries{{bilingual("Без задачи", "No task"), std::nullopt}};
  // One more than the tasks, for the "No task" entry: 3 tasks make 4 entries.
  entries.reserve(tasks.size() + 1);
  for (const Task* task : tasks) entries.push_back({task->title, task->id});
  return entries;
}

PickerEntries<NavigationItem> bottom_bar_entries(const Plan& plan) {
  PickerEntries<NavigationItem> entries;
  for (const NavigationItem item : kAllNavigationItems) {
    const View view = navigation_item_view(item);
    // Skipped items leave no gap, so a position in the result need not match the one in
    // kAllNavigationItems.
    if (view_available(plan, view)) entries.push_back({view_title(plan, view), item});
  }
  return entries;
}

}  // namespace planner::workspace
