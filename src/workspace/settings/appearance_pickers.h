#pragma once
#include "workspace/components/workspace_edits.h"
// The appearance section's four pickers: colour theme, accent colour, interface font and
// interface size. A choice goes into the visible plan and is submitted at once against the
// confirmed snapshot, without an undo snapshot, and only when it changes something.

#include <cstdint>
#include <string_view>

namespace planner::workspace {

class Ui;
struct WorkspaceApp;

inline constexpr std::uint16_t kInterfaceScaleMin = 80;
inline constexpr std::uint16_t kInterfaceScaleMax = 130;

// A picker's title (body size, strong, `text`) and, when not empty, its subtitle (12 points,
// `text_secondary`), the block as wide as the room, then 4 points of space.
void picker_heading(Ui& ui, std::string_view title, std::string_view subtitle);

// The heading, then the seven theme tiles previewing the plan's accent.
void color_theme_picker(Ui& ui, std::string_view title, std::string_view subtitle, WorkspaceEdits& edits);
// The heading, then the accent swatches for the plan's theme.
void accent_color_picker(Ui& ui, std::string_view title, std::string_view subtitle, WorkspaceEdits& edits);
// The heading, then the "interface-font" drop-down of the four fonts by their labels.
void interface_font_picker(Ui& ui, std::string_view title, std::string_view subtitle, WorkspaceEdits& edits);
// The heading, then the 100-point "interface-scale" drop-down showing the plan's scale as
// "{}%" and offering 80 to 130 in steps of 10. A scale outside 80..130 is brought into range
// and submitted on the first frame it is drawn (that frame still shows the old value).
void interface_size_picker(Ui& ui, std::string_view title, std::string_view subtitle, WorkspaceEdits& edits);

}  // namespace planner::workspace
