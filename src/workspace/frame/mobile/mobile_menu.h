#pragma once
// The menu sheet's body in the narrow layout: every place of the program (Sections), or the
// editor of the bottom bar's two shortcuts (Quick access bar).

#include "workspace/components/workspace_edits.h"
#include "workspace/native/geometry.h"
#include "workspace/native/gui_context.h"

namespace planner::workspace {

class Ui;
struct WorkspaceApp;

// The body below the sheet's header; `content_size` is the sheet's content.
void show_mobile_menu(WorkspaceEdits& edits, GuiContext& context, Ui& ui, Vec2 content_size);

// Sections: "Edit bottom bar" and Edit menu, then the list; a change of view or an opened
// dialog closes the sheet.
void mobile_menu_sections(WorkspaceEdits& edits, GuiContext& context, Ui& ui);

// The two shortcut pickers and "Done".
void mobile_menu_pin_editor(WorkspaceEdits& edits, Ui& ui);

}  // namespace planner::workspace
