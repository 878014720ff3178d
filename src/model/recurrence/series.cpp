#include "model/recurrence/series.h"

namespace planner {

bool Task::repeat_has_occurrence() const { return false; }
Date occurrence_horizon(Date today) { return today; }
Task build_occurrence(const Task& template_task, Date, Date, RecordId) { return template_task; }
std::optional<Task> next_plain_occurrence(Task&, Date) { return {}; }
bool occurrence_exists(const std::vector<Task>&, RecordId, std::optional<RecordId>, std::optional<Date>) {
  return false;
}
bool schedule_changed(const Task&, const Task&) { return false; }
ReuseMap rework_series_on_save(Plan&, Date, const Task&, const Task&) { return {}; }

Result<bool, IdsExhausted> Plan::materialize_occurrences(Date, RecordId, std::map<Date, RecordId>&) { return false; }
Result<bool, IdsExhausted> Plan::refresh_occurrences(Date) { return false; }
void Plan::prune_series_occurrences(RecordId, Date) {}

}  // namespace planner
