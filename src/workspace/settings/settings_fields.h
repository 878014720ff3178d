#pragma once
// The fields the Settings page is built of: a time typed as "HH:MM" and a whole number
// dragged or typed within a range, each after its caption.

#include <cstdint>
#include <string>
#include <string_view>

#include "workspace/widgets/text/text_field.h"

namespace planner::workspace {

class Ui;

// The caption, then a one-line field 76 wide (margins 8 and 6) with the hint "HH:MM" /
// "ЧЧ:ММ", named `name`.
TextFieldResponse time_field_hhmm(Ui& ui, std::string_view name, std::string& text, std::string_view caption);

// The caption, then a field of whole numbers from 1 to `maximum`, dragging 0.25 a point.
// Returns whether the user changed the value this frame.
bool labeled_number_field(Ui& ui, std::string_view caption, std::uint32_t& value, std::uint32_t maximum);

}  // namespace planner::workspace
