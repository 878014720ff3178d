#pragma once
// The left column of the wide layout: the header (brand, Edit menu, Collapse), the search
// field, the navigation list in the user's order with the Projects and Tags sections, its
// edit mode (show, hide and drag entries), and the footer; or all of it as a 56-point rail
// of icon buttons.

#include <optional>

#include "model/navigation/navigation_types.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/native/geometry.h"
#include "workspace/native/gui_context.h"
#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;
struct WorkspaceApp;

// The sidebar region (the frame draws it disabled while `interactive` is false).
void show_sidebar(WorkspaceEdits& edits, GuiContext& context, Ui& ui, bool interactive, bool expanded);

// The Edit menu / Done button (also in the menu sheet); leaving edit mode cancels a drag of
// a navigation entry.
void edit_menu_toggle(WorkspaceEdits& edits, Ui& ui);

// The entries of the navigation list, in normal or edit mode (also the menu sheet's middle,
// always expanded).
void navigation_list(WorkspaceEdits& edits, GuiContext& context, Ui& ui, bool expanded);

// A section header (Projects or Tags): a click collapses or opens the section and submits.
// Returns whether the section is open after this frame.
bool navigation_section_header(WorkspaceEdits& edits, Ui& ui, NavigationGroup group, bool expanded, bool selected);

struct NavigationDrop {
  NavigationEntry dragged;
  bool after = false;
};

// Where a pointer over a row drops: none outside the row's zone (the row grown by `half`
// above and below, within `clip`), else after the row when at or below its middle.
std::optional<bool> navigation_drop_side(const Rect& row, float half, const Rect& clip, Vec2 pointer);

// The row's drop target in edit mode: marks the place while an entry other than `entry` is
// dragged over it, and on release takes the drag and returns it with the side.
std::optional<NavigationDrop> navigation_drop_target(Ui& ui, NavigationEntry entry, const Response& row);

}  // namespace planner::workspace
