#pragma once
// The list of views: one descriptor per view kind with what the window needs to know about
// it without drawing it (its names, its icon, the feature that hides it, how the frame
// lays it out, what it lists and how it starts a new task). Adding a view is one line here
// and one in the table of bodies (central/view_bodies.cpp).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "model/navigation/navigation_types.h"
#include "model/view.h"
#include "workspace/widgets/icon.h"

namespace planner::workspace {

// The start date a new task of the view gets when the action names none.
enum class NewTaskDate : std::uint8_t { NoDate, Today, Tomorrow, CalendarAnchor };

// What else a new task takes from the view.
enum class NewTaskMark : std::uint8_t { NoMark, ViewProject, ViewTag, Someday };

struct ViewDescriptor {
  ViewKind kind;
  // The enumerator's name, for diagnostics.
  const char* variant;
  // The title; empty for a tag, whose title is its text.
  const char* russian;
  const char* english;
  // In navigation rows and empty states (a project shows its dot instead).
  Icon icon;
  // The feature whose hiding closes the view; none for the views that are always there.
  std::optional<AppFeature> feature;
  // Takes the width the details pane would (the Planner has a layout of its own).
  bool full_width;
  // Has the quick-add strip under its central panel.
  bool quick_add_strip;
  // Lists its tasks in rows that can be selected into the details pane, so its header
  // offers the pane's toggle and shows a count.
  bool lists_task_rows;
  // Its body is the task list body.
  bool task_list_body;
  // Offers a new task of its own: Space, the header's new-event button, the empty list's
  // hint.
  bool adds_tasks;
  NewTaskDate new_task_date;
  NewTaskMark new_task_mark;
};

// The descriptor of a view kind.
const ViewDescriptor& view_descriptor(ViewKind kind);

inline constexpr std::size_t kViewKindCount = static_cast<std::size_t>(ViewKind::Settings) + 1;

// Whether a table of per-view entries (each with its `kind`) holds every view kind once, in
// ViewKind order, so that a kind indexes it.
template <typename Entry>
constexpr bool in_view_kind_order(const std::array<Entry, kViewKindCount>& table) {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (static_cast<std::size_t>(table[i].kind) != i) return false;
  return true;
}

}  // namespace planner::workspace
