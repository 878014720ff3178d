#pragma once
// The card every section of the Settings page sits in, and the start every section shares:
// a disclosure header whose open flag the window keeps under the section's identifier.

#include <functional>
#include <string_view>

#include "workspace/theme/palette.h"
#include "workspace/widgets/frame.h"

namespace planner::workspace {

class Ui;
class UiState;

// Surface fill, a 1-point border, radius 10, margins 12 left and right and 6 top and bottom.
FrameStyle settings_card_frame(const Palette& palette);

// One section's card around `body`, its widgets numbered under the section's identifier.
void settings_section_card(Ui& ui, std::string_view identifier, const std::function<void(Ui&)>& body);

// Whether the section is open: closed until opened, for the life of the window.
bool settings_section_open(const UiState& state, std::string_view identifier);
// Opens or closes a section from outside the page (the conflict banner opens "sync").
void set_settings_section_open(UiState& state, std::string_view identifier, bool open);

// A section's common start: the header (title, chevron, focus ring) whose click flips the
// section's open flag, then, while open, 6 points of space, `content` and 6 points more.
// Returns whether the section is open (after this frame's click).
bool settings_section_start(Ui& ui, std::string_view identifier, std::string_view title,
                            const std::function<void(Ui&)>& content);

}  // namespace planner::workspace
