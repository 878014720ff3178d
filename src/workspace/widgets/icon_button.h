#pragma once
// The standard square icon button: a tooltip that is also its accessible label, a selected
// state, hover and keyboard-focus feedback, and an optional label beside the icon.

#include <string_view>

#include "workspace/native/text_run.h"
#include "workspace/widgets/icon.h"
#include "workspace/widgets/response.h"

namespace planner::workspace {

class Ui;

inline constexpr float kIconButtonSize = 30;
// The widest a label beside the icon runs before it is cut with "…".
inline constexpr float kIconButtonLabelWidth = 112;

// The icon's size in a button of the given side: 16 in 30, at most 22.
float icon_size_in_button(float button_size);

Response icon_button(Ui& ui, Icon icon, std::string_view tooltip, bool selected = false, float size = kIconButtonSize);
// With a label laid out here on one row in the button text style.
Response icon_button(Ui& ui, Icon icon, std::string_view tooltip, bool selected, float size, std::string_view label);
// With a label laid out by the caller, used as it stands.
Response icon_button(Ui& ui, Icon icon, std::string_view tooltip, bool selected, float size, const TextRun& label);

}  // namespace planner::workspace
