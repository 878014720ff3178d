/*
 * Maps four plan records to JSON through tables that pair a key with a pointer to member, so no
 * field is read or written by hand here. The Codec specializations derive from TableCodec for the
 * same type, which makes the table the one place to edit when a key changes. An explicit
 * specialization must be declared before anything instantiates it, so the tables precede the
 * codecs.
 */
#pragma once
// The plan of a day in JSON: DayPlan, DayBlock, DayMarker and ScheduleInterval, every key
// always written and required on reading; unknown keys are skipped.

#include <tuple>

#include "codecs/commands/task_info_json.h"
#include "codecs/json/values.h"
#include "codecs/plan/record_table.h"
#include "commands/day_plan.h"

namespace planner::plan_json {

template <>
struct RecordTable<ScheduleInterval> {
  static constexpr std::string_view expected = "struct ScheduleInterval";
  static constexpr auto fields = std::tuple{
      field("start", &ScheduleInterval::start, Need::required),
      field("end", &ScheduleInterval::end, Need::required),
  };
};

template <>
struct RecordTable<DayMarker> {
  static constexpr std::string_view expected = "struct DayMarker";
  static constexpr auto fields = std::tuple{
      field("task", &DayMarker::task, Need::required),
      field("at", &DayMarker::at, Need::required),
  };
};

template <>
struct RecordTable<DayBlock> {
  static constexpr std::string_view expected = "struct DayBlock";
  // Entry order counts as well as key text: read_held_record, which works from tables of this
  // form, gives array element 0 to the first entry, here task, and element 3 to overlaps.
  static constexpr auto fields = std::tuple{
      field("task", &DayBlock::task, Need::required),
      field("interval", &DayBlock::interval, Need::required),
      field("fixed", &DayBlock::fixed, Need::required),
      field("overlaps", &DayBlock::overlaps, Need::required),
  };
};

template <>
struct RecordTable<DayPlan> {
  static constexpr std::string_view expected = "struct DayPlan";
  // The three minute totals travel under keys of their own beside blocks and free. The table
  // neither derives them from the intervals nor compares them, so agreement rests with whoever
  // fills the DayPlan.
  static constexpr auto fields = std::tuple{
      field("date", &DayPlan::date, Need::required),
      field("work_start", &DayPlan::work_start, Need::required),
      field("work_end", &DayPlan::work_end, Need::required),
      field("blocks", &DayPlan::blocks, Need::required),
      field("markers", &DayPlan::markers, Need::required),
      field("free", &DayPlan::free, Need::required),
      field("busy_minutes", &DayPlan::busy_minutes, Need::required),
      field("free_minutes", &DayPlan::free_minutes, Need::required),
      field("overload_minutes", &DayPlan::overload_minutes, Need::required),
      field("flexible", &DayPlan::flexible, Need::required),
      field("unestimated", &DayPlan::unestimated, Need::required),
      field("unplaced", &DayPlan::unplaced, Need::required),
      field("overdue", &DayPlan::overdue, Need::required),
  };
};

}  // namespace planner::plan_json

namespace planner::json {

template <>
struct Codec<ScheduleInterval> : plan_json::TableCodec<ScheduleInterval> {};
template <>
struct Codec<DayMarker> : plan_json::TableCodec<DayMarker> {};
template <>
struct Codec<DayBlock> : plan_json::TableCodec<DayBlock> {};
template <>
struct Codec<DayPlan> : plan_json::TableCodec<DayPlan> {};

}  // namespace planner::json
