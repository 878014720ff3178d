#include "model/day_schedule/build_day_plan.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "base/check.h"

namespace planner {

namespace {

constexpr std::int64_t kNanosPerMinute = std::int64_t{60} * TimeOfDay::kNanosPerSecond;
constexpr std::uint32_t kMinutesPerDay = 24 * 60;

struct FlexibleCandidate {
  RecordId task = 0;
  std::uint32_t estimate = 0;
};

std::optional<std::uint32_t> counted_estimate(const Task& task) {
  if (task.estimate_minutes && *task.estimate_minutes > 0) return task.estimate_minutes;
  return std::nullopt;
}

// A completed event keeps its block on its own day and on days before it was completed.
bool completed_event_keeps_block(const Task& task, Date date) {
  if (!task.event || !task.completed || !task.time || !counted_estimate(task)) return false;
  const std::optional<Date> done = task.completed_on ? task.completed_on : task.archived;
  return !done || *done >= date;
}

bool takes_part(const Task& task, Date date) {
  if (task.start != date || task.repeat_template || task.deferred || task.trashed) return false;
  if (completed_event_keeps_block(task, date)) return true;
  return !task.archived && !task.completed;
}

// Elapsed time from start to end, never negative. A leap second sorts before the next minute
// but is counted as its first second, so an interval that starts in a leap second can end
// "after" its start and still not last at all.
std::int64_t length_nanos(const ScheduleInterval& interval) {
  return std::max<std::int64_t>(0, interval.end.nanos_since(interval.start));
}

std::int64_t total_nanos(const std::vector<ScheduleInterval>& intervals) {
  std::int64_t total = 0;
  for (const ScheduleInterval& interval : intervals) {
    const std::int64_t length = length_nanos(interval);
    PLANNER_CHECK(total <= INT64_MAX - length, "free time fits the window");
    total += length;
  }
  return total;
}

bool block_before(const ScheduleBlock& a, const ScheduleBlock& b) {
  return std::tie(a.interval.start, a.task) < std::tie(b.interval.start, b.task);
}

// Marks collisions between fixed blocks (already in order) and returns the window's free time.
std::vector<ScheduleInterval> mark_overlaps_and_free(std::vector<ScheduleBlock>& fixed,
                                                     const ScheduleInterval& window) {
  std::vector<ScheduleInterval> free;
  std::optional<DateTime> latest_end;
  DateTime cursor = window.start;
  for (std::size_t i = 0; i < fixed.size(); ++i) {
    ScheduleBlock& block = fixed[i];
    const bool after_earlier_end = latest_end && block.interval.start < *latest_end;
    const bool before_next_start = i + 1 < fixed.size() && fixed[i + 1].interval.start < block.interval.end;
    block.overlaps = after_earlier_end || before_next_start;
    latest_end = latest_end ? std::max(*latest_end, block.interval.end) : block.interval.end;

    const DateTime s = std::max(block.interval.start, window.start);
    const DateTime e = std::min(block.interval.end, window.end);
    if (!(s < e)) continue;
    if (cursor < s) free.push_back({cursor, s});
    cursor = std::max(cursor, e);
  }
  if (cursor < window.end) free.push_back({cursor, window.end});
  return free;
}

// The day's order as a sorted map from identifier to its first position in the day's list,
// kept flat so that lookups stay in one block of memory.
class DayPositions {
 public:
  DayPositions(const Plan& plan, Date date) {
    const auto day = plan.day_order.find(date);
    if (day == plan.day_order.end()) return;
    entries_.reserve(day->second.size());
    for (std::size_t i = 0; i < day->second.size(); ++i) entries_.emplace_back(day->second[i], i);
    // Sorting by (identifier, position) puts each identifier's first position first.
    std::sort(entries_.begin(), entries_.end());
    entries_.erase(
        std::unique(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
        entries_.end());
  }

  // The position of `task`, or SIZE_MAX (after every listed one) when it is not listed.
  std::size_t of(RecordId task) const {
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), task,
                                        [](const auto& entry, RecordId id) { return entry.first < id; });
    return found != entries_.end() && found->first == task ? found->second : SIZE_MAX;
  }

 private:
  std::vector<std::pair<RecordId, std::size_t>> entries_;
};

void order_candidates(std::vector<FlexibleCandidate>& candidates, const Plan& plan, Date date) {
  const DayPositions positions(plan, date);
  std::vector<std::pair<std::size_t, FlexibleCandidate>> keyed;
  keyed.reserve(candidates.size());
  for (const FlexibleCandidate& candidate : candidates) keyed.emplace_back(positions.of(candidate.task), candidate);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return std::tie(a.first, a.second.task) < std::tie(b.first, b.second.task);
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) candidates[i] = keyed[i].second;
}

}  // namespace

DaySchedule build_day_plan(const Plan& plan, Date date) {
  DaySchedule schedule;
  schedule.date = date;
  const bool window_valid = plan.work_start < plan.work_end;
  schedule.work_start = window_valid ? plan.work_start : TimeOfDay::hms(9, 0);
  schedule.work_end = window_valid ? plan.work_end : TimeOfDay::hms(17, 0);
  const ScheduleInterval window{{date, schedule.work_start}, {date, schedule.work_end}};

  std::vector<ScheduleBlock> fixed;
  std::vector<FlexibleCandidate> candidates;
  for (const Task& task : plan.tasks) {
    if (!takes_part(task, date)) continue;
    const std::optional<std::uint32_t> estimate = counted_estimate(task);
    if (task.time) {
      const DateTime start{date, *task.time};
      if (estimate) {
        const DateTime end = start.plus_minutes(*estimate).value_or(DateTime::latest());
        fixed.push_back({task.id, {start, end}, true, false});
      } else {
        schedule.markers.push_back({task.id, *task.time});
      }
    } else if (estimate) {
      candidates.push_back({task.id, *estimate});
    } else {
      schedule.unestimated.push_back(task.id);
    }
  }

  std::stable_sort(fixed.begin(), fixed.end(), block_before);
  schedule.free = mark_overlaps_and_free(fixed, window);

  std::uint64_t demand = 0;
  for (const FlexibleCandidate& candidate : candidates) demand += candidate.estimate;
  const std::uint64_t available = static_cast<std::uint64_t>(total_nanos(schedule.free) / kNanosPerMinute);

  order_candidates(candidates, plan, date);
  schedule.blocks = std::move(fixed);
  schedule.flexible.reserve(candidates.size());
  for (const FlexibleCandidate& candidate : candidates) {
    schedule.flexible.push_back(candidate.task);
    // Equal length fits. No gap is longer than a day, so a longer estimate never fits; the
    // shorter ones are compared in nanoseconds without overflow.
    const std::int64_t needed =
        candidate.estimate > kMinutesPerDay ? INT64_MAX : std::int64_t{candidate.estimate} * kNanosPerMinute;
    const auto gap = std::find_if(schedule.free.begin(), schedule.free.end(),
                                  [&](const ScheduleInterval& interval) { return length_nanos(interval) >= needed; });
    if (gap == schedule.free.end()) {
      schedule.unplaced.push_back(candidate.task);
      continue;
    }
    const std::optional<DateTime> end = gap->start.plus_minutes(candidate.estimate);
    PLANNER_CHECK(end.has_value() && gap->end.nanos_since(*end) >= 0, "a placed block stays inside its gap");
    schedule.blocks.push_back({candidate.task, {gap->start, *end}, false, false});
    gap->start = *end;
  }
  std::erase_if(schedule.free, [](const ScheduleInterval& interval) { return !(interval.start < interval.end); });

  std::stable_sort(schedule.blocks.begin(), schedule.blocks.end(), block_before);
  std::stable_sort(schedule.markers.begin(), schedule.markers.end(),
                   [](const auto& a, const auto& b) { return std::tie(a.at, a.task) < std::tie(b.at, b.task); });
  std::stable_sort(schedule.unestimated.begin(), schedule.unestimated.end());

  const std::int64_t free_total = total_nanos(schedule.free);
  const std::int64_t window_total = length_nanos(window);
  schedule.free_minutes = static_cast<std::uint32_t>(free_total / kNanosPerMinute);
  // Saturates rather than asserts: with leap-second times the free intervals' elapsed time
  // need not add up to the window's.
  schedule.busy_minutes =
      static_cast<std::uint32_t>((window_total > free_total ? window_total - free_total : 0) / kNanosPerMinute);
  schedule.overload_minutes = demand > available ? demand - available : 0;
  return schedule;
}

}  // namespace planner
