#pragma once
// The sizes the central view prepares around the bodies of the views that are not task
// lists: board columns, the timeline's label and day widths, the habit grid's days, the
// focus dial. Pure functions of the room and the dates.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "model/board_column.h"
#include "model/plan.h"
#include "workspace/native/geometry.h"
#include "workspace/planning/calendar_dates.h"

namespace planner::workspace {

// One column of the board, with its title in the current language.
struct BoardColumnEntry {
  BoardColumn column;
  std::string name;

  bool operator==(const BoardColumnEntry&) const = default;
};

// To do, In progress, the user's columns in stored order, Done.
std::vector<BoardColumnEntry> board_column_list(const Plan& plan);

struct BoardLayout {
  float column_width = 0;
  float column_height = 0;

  bool operator==(const BoardLayout&) const = default;
};

// Column width: the room shared by the columns less the spacing between them, within 230 to
// 360; height: the room less 16, at least 100.
BoardLayout board_layout(Vec2 room, float item_spacing, std::size_t columns);

// The timeline's fortnight from the Monday of its anchor's week, and its widths.
struct TimelineLayout {
  Date start;
  Date end;  // start + 13 days
  float label_width = 0;
  float day_width = 0;

  bool operator==(const TimelineLayout&) const = default;
};

// Label width: 0.3 of the room within 90 to 220; day width: what is left after the label and
// 12 points, a fourteenth of it, at least 11.
TimelineLayout timeline_layout(Date anchor, float room_width);

// The habit grid's days: the last one is the anchor when set and not after today, else
// today; as many days as fit 46 points each after the name column and 12 points, 7 to 17.
struct HabitsLayout {
  Date last_day;
  float name_width = 0;
  float day_width = 0;
  std::vector<Date> days;

  bool operator==(const HabitsLayout&) const = default;
};

HabitsLayout habits_layout(std::optional<Date> anchor, Date today, float room_width);

// The focus dial's size: the room's width, at most the room's height less 145 within 178 to
// 268.
float focus_dial_size(Vec2 room);

// The name of the scroll area of the calendar's week and day columns: the column count is
// part of it, so that Week and Day keep their own horizontal positions.
std::string calendar_columns_area_name(CalendarMode mode);

}  // namespace planner::workspace
