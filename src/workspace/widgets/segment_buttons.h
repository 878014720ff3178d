#pragma once
// The row of a segmented control: one button per option, the current one filled.

#include <cstdint>
#include <span>
#include <string_view>

#include "workspace/native/color.h"

namespace planner::workspace {

class Ui;

struct SegmentOption {
  std::uint8_t value = 0;
  std::string_view caption;
};

struct SegmentColors {
  Color selected_fill;
  Color selected_text;
  Color unselected_text;
};

inline constexpr float kSegmentGap = 2;
inline constexpr float kSegmentCaptionSize = 13;
inline constexpr float kSegmentMinHeight = 26;

// Lays the options out left to right, 2 points apart. A click on an option other than the
// current one writes its value into `current`; returns whether that happened this frame.
bool segment_buttons(Ui& ui, std::span<const SegmentOption> options, std::uint8_t& current,
                     const SegmentColors& colors);

}  // namespace planner::workspace
