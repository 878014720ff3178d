#pragma once
// Planned against available minutes: a text row and a thin bar.

#include <cstdint>
#include <string_view>

#include "workspace/native/color.h"

namespace planner::workspace {

class Ui;

// How much of the track the fill covers: planned ÷ max(available, 1), at most 1.
float workload_fraction(std::uint64_t planned, std::uint64_t available);

// One label "{} of {}" / "{} из {}" with the two duration texts, in the colour.
void workload_text(Ui& ui, std::string_view planned, std::string_view available, Color color);

// "Planned" / "Запланировано" in `text_secondary` with the durations right-aligned in
// `text`; below, the full width by 4: the track in `border` and the fill from the left in
// `warning` when more is planned than available, else `accent` (nothing for 0 planned).
void workload_bar(Ui& ui, std::uint64_t planned, std::uint64_t available);

}  // namespace planner::workspace
