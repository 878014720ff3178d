/*
 * Turns a day schedule into what the card shows: coordinates for the strip, texts for the summary,
 * and rows for the lists. Nothing is painted here and the plan is not changed. The strip's
 * functions share one minute range, from day_plan_range, which minute_x maps to points and
 * strip_drop_minute maps back, so that a dropped row lands on the time drawn under it. Minutes
 * count from midnight of the schedule's date and run up to 1440.
 */
#include "workspace/task_list/day_plan_layout.h"

#include <algorithm>
#include <cmath>

#include "model/language.h"
#include "workspace/planning/clock_text.h"

namespace planner::workspace {

namespace {

constexpr std::int64_t kMinutesPerDay = 24 * 60;
constexpr std::int64_t kNanosPerMinute = std::int64_t{60} * TimeOfDay::kNanosPerSecond;
// An hour label keeps this far from both ends of the strip, clear of the end labels.
constexpr float kHourLabelMargin = 58;
constexpr float kEndLabelMinWidth = 80;
// A block needs more than this much room beside its title's 3-point insets.
constexpr float kTitleInsets = 6;

// Whole minutes from the day's midnight, toward zero, within the day.
std::int64_t block_minute(Date date, const DateTime& at) {
  // A block that began the evening before gives 0, and one that runs past the next midnight gives
  // 1440.
  const std::int64_t minutes = at.nanos_since(DateTime{date, TimeOfDay()}) / kNanosPerMinute;
  return std::clamp<std::int64_t>(minutes, 0, kMinutesPerDay);
}

std::int64_t marker_minute(const TimeOfDay& at) { return at.seconds_since_midnight() / 60; }

// The text of the current language with its "{}" filled in.
std::string filled_text(const char* russian, const char* english, const std::string& value) {
  std::string text = bilingual(russian, english);
  // Both language texts must contain "{}": without it `at` would be npos and replace would throw.
  // Only the first one is filled.
  const std::size_t at = text.find("{}");
  return text.replace(at, 2, value);
}

std::string minutes_text(const char* russian, const char* english, std::uint64_t minutes) {
  return filled_text(russian, english, std::to_string(minutes));
}

}  // namespace

MinuteRange day_plan_range(const DaySchedule& plan) {
  const std::int64_t work_start = plan.work_start.seconds_since_midnight() / 60;
  const std::uint32_t end_seconds = plan.work_end.seconds_since_midnight();
  // The start rounds down and the end rounds up, so a part of a minute still lies inside the
  // range: an end of 17:00:30 is 61230 seconds and gives 1021, not 1020.
  const std::int64_t work_end = (end_seconds + 59) / 60;
  MinuteRange range{work_start, work_end};
  if (!plan.blocks.empty() || !plan.markers.empty()) {
    for (const ScheduleBlock& block : plan.blocks) {
      range.start = std::min(range.start, block_minute(plan.date, block.interval.start));
      range.end = std::max(range.end, block_minute(plan.date, block.interval.end));
    }
    for (const ScheduleMarker& marker : plan.markers) {
      range.start = std::min(range.start, marker_minute(marker.at));
      // A marker has no length, so its whole minute is included; one at 23:59 stretches the end to
      // 1440.
      range.end = std::max(range.end, marker_minute(marker.at) + 1);
    }
  }
  // Equal working hours without blocks would give an empty range; 540 to 540 becomes 540 to 541,
  // and minute_x never divides by zero.
  range.end = std::max(range.end, range.start + 1);
  return range;
}

float minute_x(const MinuteRange& range, float left, float right, std::int64_t minute) {
  // Minutes outside the range land on its nearer end. For 540 to 1020 on 800 points, minute 720 is
  // 180 / 480 of the way, at 300 points.
  const auto offset = static_cast<float>(std::clamp(minute, range.start, range.end) - range.start);
  return left + (right - left) * offset / static_cast<float>(range.end - range.start);
}

std::int64_t strip_drop_minute(const MinuteRange& range, float left, float right, float x) {
  // A strip without width has no fraction to compute and counts as its start.
  const double f = right > left ? (static_cast<double>(x) - left) / (static_cast<double>(right) - left) : 0;
  std::int64_t minute = 0;
  if (f <= 0) {
    minute = range.start;
  } else if (f >= 1) {
    minute = range.end;
  } else {
    const double exact = static_cast<double>(range.start) + f * static_cast<double>(range.end - range.start);
    // Rounds to multiples of 5 from midnight, not from the range's start. That can leave the
    // range: if it starts at 542, an exact 542.4 rounds to 540, and the clamp below returns 542.
    minute = static_cast<std::int64_t>(std::round(exact / 5)) * 5;
  }
  // Minute 1440 would be the next day's midnight, so a drop at the far end of a full day gives
  // 1439, or 23:59. The inner max below keeps the clamp's bounds in order.
  const std::int64_t last = std::min<std::int64_t>(range.end, kMinutesPerDay - 1);
  return std::clamp(minute, range.start, std::max(range.start, last));
}

std::string minute_label(std::int64_t minute) {
  // Minute 1440 is allowed here and reads "24:00", as the end label of a range that reaches
  // midnight.
  const auto m = static_cast<std::uint32_t>(std::clamp<std::int64_t>(minute, 0, kMinutesPerDay));
  return two_digit_text(m / 60) + ":" + two_digit_text(m % 60);
}

DayPlanStrip day_plan_strip(const DaySchedule& plan, const Rect& strip) {
  DayPlanStrip out;
  out.range = day_plan_range(plan);
  const float left = strip.min.x;
  const float right = strip.max.x;
  const float y0 = strip.min.y;
  const auto x = [&](std::int64_t minute) { return minute_x(out.range, left, right, minute); };
  out.track = {{left, y0 + 24}, {right, y0 + 60}};
  const std::int64_t work_start = plan.work_start.seconds_since_midnight() / 60;
  const std::int64_t work_end = (plan.work_end.seconds_since_midnight() + 59) / 60;
  out.band = {{x(work_start), y0 + 24}, {x(work_end), y0 + 60}};

  const float width = std::max(right - left, 1.0f);
  out.ticks.push_back({out.range.start, x(out.range.start), minute_label(out.range.start), TickAlign::Left});
  const double span = static_cast<double>(out.range.end - out.range.start);
  // Picks the smallest whole number of hours that puts labels at least 55 points apart. 480
  // minutes on 800 points give 0.55, so a label for every hour; on 300 points they give 1.47, so
  // every second hour.
  const auto step = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(span * 55 / (60.0 * width))));
  for (std::int64_t h = 1; h <= 23; ++h) {
    // Steps count from midnight, so a step of 2 labels 10:00 and 12:00 whatever hour the range
    // starts at.
    if (h % step != 0) continue;
    const float at = x(h * 60);
    // Hours outside the range are clamped onto one of the ends by minute_x, so this margin test
    // drops them too.
    if (at - left >= kHourLabelMargin && right - at >= kHourLabelMargin)
      out.ticks.push_back({h * 60, at, minute_label(h * 60), TickAlign::Centre});
  }
  if (right - left >= kEndLabelMinWidth)
    out.ticks.push_back({out.range.end, x(out.range.end), minute_label(out.range.end), TickAlign::Right});

  for (const ScheduleBlock& block : plan.blocks) {
    const float xa = x(block_minute(plan.date, block.interval.start));
    // A very short block is widened to 1 point to stay visible, but not past the strip's right
    // edge.
    const float xb = std::min(std::max(x(block_minute(plan.date, block.interval.end)), xa + 1), right);
    // Fixed blocks use the upper lane and the others the lower one. The lanes span 28 to 42 and 44
    // to 58 points, both within the track, so blocks at the same time don't cover each other
    // across lanes.
    const float top = block.fixed ? y0 + 28 : y0 + 44;
    StripBlock placed{block.task, {{xa, top}, {xb, top + 14}}, BlockFill::Suggested, std::nullopt};
    // An overlap is tested first because it must show even on a fixed block.
    if (block.overlaps)
      placed.fill = BlockFill::Overlap;
    else if (block.fixed)
      placed.fill = BlockFill::Fixed;
    // A 45-minute block on a strip of 480 minutes and 800 points is 75 points wide and leaves 69
    // for its title.
    if (xb - xa - kTitleInsets > 0) placed.title_room = xb - xa - kTitleInsets;
    out.blocks.push_back(placed);
  }
  for (const ScheduleMarker& marker : plan.markers)
    out.markers.push_back({marker.task, x(marker_minute(marker.at)), y0 + 25, y0 + 59});
  out.legend = !plan.blocks.empty() || !plan.markers.empty();
  return out;
}

std::string work_hours_text(const DaySchedule& plan) {
  return std::string(bilingual("Рабочие часы · ", "Work hours · ")) + hours_minutes_text(plan.work_start) + "\u2013" +
         hours_minutes_text(plan.work_end);
}

std::string busy_text(const DaySchedule& plan) {
  return minutes_text("Занято: {} мин", "Busy: {} min", plan.busy_minutes);
}

std::string free_text(const DaySchedule& plan) {
  return minutes_text("Свободно: {} мин", "Free: {} min", plan.free_minutes);
}

std::string overload_text(const DaySchedule& plan) {
  return minutes_text("Перегруз: {} мин", "Overload: {} min", plan.overload_minutes);
}

bool day_plan_movable(const Task& task, Date date) {
  // Used both for the rows and by the SetTime action, so the card offers a change under the same
  // conditions as the action accepts it.
  return task.start == date && !task.deferred && !task.trashed && !task.archived && !task.completed &&
         !task.repeat_template;
}

DayPlanLists day_plan_lists(const Plan& plan, const DayPlanSchedule& schedule) {
  DayPlanLists lists;
  const Date date = schedule.plan.date;
  // Gives nothing for an id whose task can't be found, and the loops below then skip that row.
  const auto row_of = [&](RecordId id) -> std::optional<DayPlanRow> {
    const Task* task = find_schedule_task(plan, schedule, id);
    if (task == nullptr) return std::nullopt;
    DayPlanRow row;
    row.task = id;
    row.title = task->title;
    row.movable = day_plan_movable(*task, date);
    row.has_time = task->time.has_value();
    return row;
  };

  for (const DayScheduleEntry& entry : schedule.entries) {
    std::optional<DayPlanRow> row = row_of(entry.task);
    if (!row) continue;
    if (entry.end)
      row->detail = entry_interval_text(entry.start, *entry.end, date);
    else
      row->detail = filled_text("{} · Без оценки", "{} · No estimate", hours_minutes_text(entry.start.time));
    if (entry.overlaps) row->detail += bilingual(" · Пересечение", " · Overlap");
    row->warning = entry.overlaps;
    lists.timed.push_back(std::move(*row));
  }

  const std::vector<RecordId>& flexible = schedule.plan.flexible;
  for (std::size_t i = 0; i < flexible.size(); ++i) {
    std::optional<DayPlanRow> row = row_of(flexible[i]);
    if (!row) continue;
    // The index is the one in the schedule's full list, even if earlier ids were skipped, because
    // MoveInDayOrder refers to that list.
    row->position.emplace(i, flexible.size());
    if (const auto suggested = schedule.suggested.find(flexible[i]); suggested != schedule.suggested.end()) {
      row->detail = entry_interval_text(suggested->second.start, suggested->second.end, date);
    } else {
      const Task* task = find_schedule_task(plan, schedule, flexible[i]);
      // The task is there, since row_of has just found it by the same lookup.
      const std::uint32_t estimate = task->estimate_minutes.value_or(0);
      // With 30 minutes free, an estimate of 90 does not fit at all. With 60 free in two gaps of
      // 30, an estimate of 45 would fit in total but has no continuous slot.
      row->detail = estimate > schedule.plan.free_minutes
                        ? minutes_text("Не помещается · {} мин", "Does not fit · {} min", estimate)
                        : minutes_text("Нет непрерывного окна на {} мин", "No continuous slot of {} min", estimate);
    }
    lists.flexible.push_back(std::move(*row));
  }

  // These rows get neither a position nor a detail line, so they show no arrows.
  for (const RecordId id : schedule.plan.unestimated)
    if (std::optional<DayPlanRow> row = row_of(id)) lists.unestimated.push_back(std::move(*row));

  lists.hint = !schedule.entries.empty() || !flexible.empty() || !schedule.plan.unestimated.empty();
  return lists;
}

}  // namespace planner::workspace
