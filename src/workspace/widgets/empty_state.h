#pragma once
// What a list, the timeline or the details pane shows while it has nothing: an icon on a
// disc, a title and an optional subtitle, centred.

#include <string_view>

#include "workspace/native/color.h"
#include "workspace/widgets/icon.h"

namespace planner::workspace {

class Ui;

struct EmptyStateColors {
  Color circle;  // the disc
  Color icon;    // the icon and the subtitle
  Color title;
};

// The space above the block for a region of this available height: 18 % of it within 24 to
// 120, rounded to the nearest 1/32 point.
float empty_state_top_space(float available_height);

// The block's centre, top to bottom, centred across the available width: a 56 × 56 cell
// with a disc of radius 28 and the icon at 26; 10 points; the title at 16; with a subtitle
// 2 points and the subtitle at 13. An empty subtitle adds nothing, not even its space.
void empty_state_content(Ui& ui, const EmptyStateColors& colors, Icon icon, std::string_view title,
                         std::string_view subtitle);

// The top space, then the content in the palette's `fill_subtle`, `text_faint` and
// `text_secondary`.
void empty_state_block(Ui& ui, Icon icon, std::string_view title, std::string_view subtitle);

}  // namespace planner::workspace
