#pragma once
// Repeating series: the occurrence tasks a repeat template generates, the successor of a plain
// repeating task, and what saving a template does to the occurrences already generated.
// Generation itself is Plan::materialize_occurrences (model/plan.h).

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "base/date.h"
#include "model/plan.h"
#include "model/record_id.h"
#include "model/task.h"

namespace planner {

// Generation looks this many months ahead of today.
inline constexpr std::int64_t kOccurrenceHorizonMonths = 24;
// A template without repeat_after_completion has at most this many dates examined per run.
inline constexpr std::size_t kMaxDatesPerRun = 60;

// Dates whose regenerated occurrence gets back the identifier it had before a save.
using ReuseMap = std::map<Date, RecordId>;

// The latest known occurrence of a series.
struct LatestOccurrence {
  Date date;
  std::optional<Date> completed_on;  // its completion (else archive) date
  bool completed = false;

  bool operator==(const LatestOccurrence&) const = default;
};

// What one generation run knows of a series: occurrence tasks plus skipped pairs, and the
// latest occurrence (from the tasks, or from a purged completion when no task is later).
struct SeriesTally {
  std::size_t count = 0;
  std::optional<LatestOccurrence> latest;

  bool operator==(const SeriesTally&) const = default;
};

// Today plus 24 months (day clamped to the month's end), or the latest date when out of range.
Date occurrence_horizon(Date today);

// The occurrence of `template_task` for `date` under `id`; its due keeps the template's span
// from `anchor` to its due (absent when that date cannot be represented).
Task build_occurrence(const Task& template_task, Date anchor, Date date, RecordId id);

// The successor of a completed plain repeating task, or none (kinds Never and AfterCompletion,
// or a date outside the range). Gives `task` its own identifier as series_id when it has none
// and a successor date exists. The successor's id is left for the caller to set.
std::optional<Task> next_plain_occurrence(Task& task, Date completed_on);

// Whether a task other than `ignore` has exactly this series_id and this start (absent matches absent).
bool occurrence_exists(const std::vector<Task>& tasks, RecordId ignore, std::optional<RecordId> series_id,
                       std::optional<Date> start);

// Whether saving `updated` over the stored template `stored` changes its schedule (start,
// kind, interval, weekdays, calendar days, end, repeat_after_completion).
bool schedule_changed(const Task& stored, const Task& updated);

// Adjusts the untouched occurrences of `stored` dated today or later to its saved version
// `updated`: refreshed in place when the schedule stays, removed otherwise. Returns the
// identifiers of removed occurrences by date, for the following generation to reuse.
// Changed occurrences and those before today are left alone. `stored` must have a start.
ReuseMap rework_series_on_save(Plan& plan, Date today, const Task& stored, const Task& updated);

}  // namespace planner
