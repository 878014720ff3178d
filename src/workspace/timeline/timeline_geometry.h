#pragma once
// Where the timeline draws a task: its span of days, whether the fortnight shows it, its
// bar inside the track, and the today line.

#include <cstdint>
#include <optional>

#include "base/date.h"
#include "model/task.h"
#include "workspace/components/body_containers.h"
#include "workspace/native/geometry.h"

namespace planner::workspace {

struct TaskSpan {
  Date start;
  Date end;

  bool operator==(const TaskSpan&) const = default;
};

// From the start (or, without one, the due date) to the due date (or the start), never
// ending before it starts; none for a task without dates.
std::optional<TaskSpan> task_span(const Task& task);

// Whether the span overlaps the layout's fortnight.
bool span_in_window(const TaskSpan& span, const TimelineLayout& layout);

// The bar of a span shown in the window, inside the track (14 day widths wide): from its
// first visible day to its last, 1 point in from each day edge, 5 to 24 below the track's
// top.
Rect timeline_bar_rect(const Rect& track, const TaskSpan& span, const TimelineLayout& layout);

// The day index of the date in the window (0..13), none outside it.
std::optional<std::int64_t> timeline_day_index(Date date, const TimelineLayout& layout);

// The today line's x: the ruler's left, the label width, and the middle of today's column;
// none when today lies outside the window.
std::optional<float> today_line_x(float ruler_left, Date today, const TimelineLayout& layout);

// The anchor a week earlier or later; unchanged when that date does not exist.
Date shift_timeline_anchor(Date anchor, std::int64_t weeks);

}  // namespace planner::workspace
