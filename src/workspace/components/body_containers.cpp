/*
 * Works out sizes, days and names for the view bodies. Widths are mostly a share of the room held
 * between two bounds, so in a narrow room the lower bound can make the content wider than the
 * room, which then has to scroll.
 */
#include "workspace/components/body_containers.h"

#include <algorithm>
#include <cmath>

#include "model/language.h"
#include "workspace/planning/date_ranges.h"

namespace planner::workspace {

namespace {

constexpr float kBoardMinColumn = 230;
constexpr float kBoardMaxColumn = 360;
constexpr float kBoardBottomRoom = 16;
constexpr float kBoardMinHeight = 100;
// Offset of the last day from the first, so one less than kTimelineDays.
constexpr std::int64_t kTimelineLastDay = 13;
constexpr float kTimelineLabelShare = 0.3f;
constexpr float kTimelineMinLabel = 90;
constexpr float kTimelineMaxLabel = 220;
constexpr float kTimelineGap = 12;
constexpr float kTimelineDays = 14;
constexpr float kTimelineMinDay = 11;
constexpr float kHabitNameShare = 0.27f;
constexpr float kHabitMinName = 86;
constexpr float kHabitMaxName = 280;
constexpr float kHabitGap = 12;
constexpr float kHabitDay = 46;
constexpr float kHabitMinDays = 7;
constexpr float kHabitMaxDays = 17;
constexpr float kDialHeadroom = 145;
constexpr float kDialMin = 178;
constexpr float kDialMax = 268;

}  // namespace

std::vector<BoardColumnEntry> board_column_list(const Plan& plan) {
  std::vector<BoardColumnEntry> columns;
  columns.push_back({BoardColumn::not_started(), bilingual("К выполнению", "To do")});
  columns.push_back({BoardColumn::in_progress(), bilingual("В работе", "In progress")});
  for (const CustomBoardColumn& custom : plan.board_columns)
    columns.push_back({BoardColumn::custom_column(custom.id), custom.name});
  columns.push_back({BoardColumn::done(), bilingual("Готово", "Done")});
  return columns;
}

BoardLayout board_layout(Vec2 room, float item_spacing, std::size_t columns) {
  // Counts zero columns as one, which keeps the division below defined.
  const float count = static_cast<float>(std::max<std::size_t>(columns, 1));
  const float width = (room.x - item_spacing * (count - 1)) / count;
  return {std::clamp(width, kBoardMinColumn, kBoardMaxColumn), std::max(room.y - kBoardBottomRoom, kBoardMinHeight)};
}

TimelineLayout timeline_layout(Date anchor, float room_width) {
  const Date start = week_start(anchor);
  const float label = std::clamp(kTimelineLabelShare * room_width, kTimelineMinLabel, kTimelineMaxLabel);
  // At 200 points the label takes 90 and a day would get 7, so 11 wins and the whole runs to 256,
  // past the room.
  const float day = std::max((room_width - label - kTimelineGap) / kTimelineDays, kTimelineMinDay);
  return {start, start.plus_days(kTimelineLastDay).value_or(Date::latest()), label, day};
}

HabitsLayout habits_layout(std::optional<Date> anchor, Date today, float room_width) {
  HabitsLayout layout;
  layout.last_day = anchor && *anchor <= today ? *anchor : today;
  layout.name_width = std::clamp(kHabitNameShare * room_width, kHabitMinName, kHabitMaxName);
  const float rest = room_width - layout.name_width - kHabitGap;
  const float days = std::clamp(std::floor(rest / kHabitDay), kHabitMinDays, kHabitMaxDays);
  // Dividing by the clamped count spreads the leftover over the days; 200 points for 7 days give
  // about 28.6 each, under the usual 46.
  layout.day_width = rest / days;
  const auto count = static_cast<std::int64_t>(days);
  // The last day counts too: 10 days ending on the 14th begin on the 5th.
  const Date first = layout.last_day.plus_days(1 - count).value_or(Date::earliest());
  layout.days = dates_from_offsets(first, 0, count);
  return layout;
}

// The room's width is applied last, so it can undercut the minimum: 150 by 800 gives 150, not 178.
float focus_dial_size(Vec2 room) { return std::min(room.x, std::clamp(room.y - kDialHeadroom, kDialMin, kDialMax)); }

std::string calendar_columns_area_name(CalendarMode mode) {
  const int columns = mode == CalendarMode::Day ? 1 : 7;
  return "calendar-columns-" + std::to_string(columns);
}

}  // namespace planner::workspace
