#pragma once
// What the navigation list knows of each of its twelve entries: label, icon, the view it
// opens, whether its row counts tasks, and the one switch that shows or hides it (a feature
// for the items that have one, the navigation order's hidden lists for the others).

#include <optional>
#include <string>

#include "model/navigation/navigation_types.h"
#include "model/plan.h"
#include "model/view.h"
#include "workspace/widgets/icon.h"

namespace planner::workspace {

// The entry's label in the current language: the view title of an item (the short
// "Matrix" / "Матрица" for the matrix), "Projects" / "Проекты", "Tags" / "Теги".
std::string navigation_entry_label(const Plan& plan, NavigationEntry entry);

Icon navigation_entry_icon(NavigationEntry entry);
// The icon of an item in the bottom bar and its editor.
Icon navigation_item_icon(NavigationItem item);

// The view an item opens; none for the two sections.
std::optional<View> navigation_entry_view(NavigationEntry entry);

// Only Today's and Inbox's rows show their number of tasks.
bool navigation_entry_counts(NavigationEntry entry);

// The feature that hides the item (planner, upcoming, calendar, board, matrix, timeline,
// habits); none for today, inbox, someday and the sections.
std::optional<AppFeature> navigation_entry_feature(NavigationEntry entry);

// Whether the entry is shown in the normal list: its feature is enabled, or (without one)
// the navigation order does not hide it.
bool navigation_entry_shown(const Plan& plan, NavigationEntry entry);

// Shows or hides the entry through its one switch. Returns whether the plan changed.
bool set_navigation_entry_shown(Plan& plan, NavigationEntry entry, bool shown);

}  // namespace planner::workspace
