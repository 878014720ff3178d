#pragma once
// What the day plan card shows, computed before anything is drawn: the timeline strip's
// minute range, its track, working-hours band, ticks, blocks and markers; the minute a drop
// on the strip stands for; the summary texts; and the rows of the three lists. Pure
// functions of the schedule and the plan, so tests build them without a window.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/day_schedule/day_schedule.h"
#include "model/plan.h"
#include "workspace/app/day_plan_schedule.h"
#include "workspace/native/geometry.h"

namespace planner::workspace {

inline constexpr float kDayPlanStripHeight = 62;

// Minutes after the day's midnight shown by the strip; `end` is at least `start` + 1.
struct MinuteRange {
  std::int64_t start = 0;
  std::int64_t end = 1;

  bool operator==(const MinuteRange&) const = default;
};

// The working hours widened to every block (clamped to the day) and every marker.
MinuteRange day_plan_range(const DaySchedule& plan);

// Where a minute lies on a strip from `left` to `right` (minutes outside the range fall
// onto its edges).
float minute_x(const MinuteRange& range, float left, float right, std::int64_t minute);

// The minute a release at `x` gives a task: the range's ends at or past the edges, else
// rounded to 5 minutes; never after 23:59.
std::int64_t strip_drop_minute(const MinuteRange& range, float left, float right, float x);

// "HH:MM" of a minute of the day (1440 is "24:00").
std::string minute_label(std::int64_t minute);

enum class TickAlign : std::uint8_t { Left, Centre, Right };

struct StripTick {
  std::int64_t minute = 0;
  float x = 0;
  std::string label;
  TickAlign align = TickAlign::Centre;

  bool operator==(const StripTick&) const = default;
};

enum class BlockFill : std::uint8_t { Fixed, Suggested, Overlap };

struct StripBlock {
  RecordId task = 0;
  // The block's rectangle in its lane.
  Rect rect;
  BlockFill fill = BlockFill::Fixed;
  // The room for the title (none when the block is too narrow for one).
  std::optional<float> title_room;
};

struct StripMarker {
  RecordId task = 0;
  float x = 0;
  float top = 0;
  float bottom = 0;
};

struct DayPlanStrip {
  MinuteRange range;
  Rect track;
  // The working hours.
  Rect band;
  std::vector<StripTick> ticks;
  std::vector<StripBlock> blocks;
  std::vector<StripMarker> markers;
  // Blocks or markers to explain.
  bool legend = false;
};

// The strip laid out in `strip` (its top is the strip's top, 62 high).
DayPlanStrip day_plan_strip(const DaySchedule& plan, const Rect& strip);

// "Work hours · 09:00–17:00".
std::string work_hours_text(const DaySchedule& plan);
// "Busy: {} min", "Free: {} min", "Overload: {} min".
std::string busy_text(const DaySchedule& plan);
std::string free_text(const DaySchedule& plan);
std::string overload_text(const DaySchedule& plan);

// One row of a list under the strip.
struct DayPlanRow {
  RecordId task = 0;
  std::string title;
  // The second line; empty for none.
  std::string detail;
  // The second line warns (an overlapping entry).
  bool warning = false;
  // The position (index, count) among the flexible tasks, for the ↑ and ↓ buttons.
  std::optional<std::pair<std::size_t, std::size_t>> position;
  // The task may be given another time: it starts on the day and is open.
  bool movable = false;
  bool has_time = false;

  bool operator==(const DayPlanRow&) const = default;
};

struct DayPlanLists {
  std::vector<DayPlanRow> timed;
  std::vector<DayPlanRow> flexible;
  std::vector<DayPlanRow> unestimated;
  // "Drag an entry onto the timeline…": something to place.
  bool hint = false;
};

// The rows of the timed entries, the flexible tasks and the tasks without an estimate.
// Tasks are looked up by identifier in `plan`; one that is no longer there is left out.
DayPlanLists day_plan_lists(const Plan& plan, const DayPlanSchedule& schedule);

// Whether a task of the day may be given a time from the day plan on `date`.
bool day_plan_movable(const Task& task, Date date);

}  // namespace planner::workspace
