#pragma once
// The segmented control: mutually exclusive options in one rounded frame, and its three
// uses (calendar mode, language, entry kind).

#include <array>
#include <cstdint>
#include <span>

#include "workspace/widgets/segment_buttons.h"

namespace planner::workspace {

class Ui;

// The options in an `input_background` frame (margin 2, radius 7, no stroke), the current
// one on `surface` in `text`, the others in `text_secondary`. A click on another option
// writes its value into `current`; returns whether that happened this frame.
bool segmented_choice(Ui& ui, std::uint8_t& current, std::span<const SegmentOption> options);

// Month, Week, Day (0, 1, 2).
std::array<SegmentOption, 3> calendar_mode_options();
// System default, Русский, English (0, 1, 2): only the first follows the interface language.
std::array<SegmentOption, 3> language_options();
// Task, Event (0, 1).
std::array<SegmentOption, 2> entry_kind_options();

bool segmented_choice_calendar_mode(Ui& ui, std::uint8_t& current);
bool segmented_choice_language(Ui& ui, std::uint8_t& current);
bool segmented_choice_entry_kind(Ui& ui, std::uint8_t& current);

}  // namespace planner::workspace
