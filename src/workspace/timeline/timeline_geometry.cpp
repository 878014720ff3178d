/*
 * Turns task dates into timeline coordinates without drawing anything or keeping state. A task
 * first becomes a span, the span is tested against the window, and only an overlapping one goes on
 * to the bar calculation.
 */
#include "workspace/timeline/timeline_geometry.h"

#include <algorithm>

#include "model/recurrence/occurrences.h"

namespace planner::workspace {

namespace {

constexpr std::int64_t kDays = 14;
constexpr float kBarInset = 1;
constexpr float kBarTop = 5;
constexpr float kBarBottom = 24;

}  // namespace

std::optional<TaskSpan> task_span(const Task& task) {
  // Each missing end borrows the other date, so a task with one date fills a single day.
  const std::optional<Date> start = task.start ? task.start : task.due;
  const std::optional<Date> end = task.due ? task.due : task.start;
  if (!start || !end) return std::nullopt;
  return TaskSpan{*start, std::max(*start, *end)};
}

bool span_in_window(const TaskSpan& span, const TimelineLayout& layout) {
  // Both ends are inclusive: a span that ends on the first day or starts on the last still shows.
  return span.end >= layout.start && span.start <= layout.end;
}

// Needs a span that passed span_in_window; clamping one outside would not give a valid bar. Days
// -3 to 20 clamp to columns 0 to 13.
Rect timeline_bar_rect(const Rect& track, const TaskSpan& span, const TimelineLayout& layout) {
  const auto first = static_cast<float>(days_between(layout.start, std::max(span.start, layout.start)));
  const auto last = static_cast<float>(days_between(layout.start, std::min(span.end, layout.end)));
  return {{track.min.x + first * layout.day_width + kBarInset, track.min.y + kBarTop},
          {track.min.x + (last + 1) * layout.day_width - kBarInset, track.min.y + kBarBottom}};
}

std::optional<std::int64_t> timeline_day_index(Date date, const TimelineLayout& layout) {
  const std::int64_t index = days_between(layout.start, date);
  if (index < 0 || index >= kDays) return std::nullopt;
  return index;
}

std::optional<float> today_line_x(float ruler_left, Date today, const TimelineLayout& layout) {
  const std::optional<std::int64_t> index = timeline_day_index(today, layout);
  if (!index) return std::nullopt;
  return ruler_left + layout.label_width + (static_cast<float>(*index) + 0.5f) * layout.day_width;
}

Date shift_timeline_anchor(Date anchor, std::int64_t weeks) { return anchor.plus_days(7 * weeks).value_or(anchor); }

}  // namespace planner::workspace
