#include "model/recurrence/series.h"

#include <algorithm>
#include <set>
#include <utility>

#include "model/recurrence/occurrences.h"

namespace planner {

namespace {

using SeriesDate = std::pair<RecordId, Date>;

// `date` plus the span from `from` to `due`, or absent when there is no due or it cannot be represented.
std::optional<Date> shifted_due(std::optional<Date> due, Date from, Date date) {
  if (!due) return std::nullopt;
  return date.plus_days(days_between(from, *due));
}

// The fields an occurrence or a successor starts afresh with.
void reset_progress(Task& task) {
  task.repeat_template = false;
  task.in_progress = false;
  task.completed = false;
  task.completed_on.reset();
  task.archived.reset();
  task.custom_board_column.reset();
  task.focus_sessions = 0;
  for (ChecklistItem& item : task.checklist) item.done = false;
}

// One step of a plain repeating task; absent for kinds without a step or outside the range.
std::optional<Date> plain_step(Repeat kind, Date date) {
  switch (kind) {
    case Repeat::Daily:
      return date.plus_days(1);
    case Repeat::Weekly:
      return date.plus_days(7);
    case Repeat::Monthly:
      return date.plus_months(1);
    case Repeat::Yearly:
      return date.plus_months(12);
    case Repeat::Never:
    case Repeat::AfterCompletion:
      break;
  }
  return std::nullopt;
}

bool is_untouched_occurrence(const Task& task, const Task& template_task, Date anchor) {
  return task == build_occurrence(template_task, anchor, *task.series_date, task.id);
}

// Whether generation runs over the task: an active template with a start.
bool generates(const Task& task) { return task.repeat_template && !task.trashed && !task.archived && task.start; }

// What one generation run knows of the series of the plan's active templates: their
// tallies and the dates they hold occurrences or skipped pairs on (series without an active
// template are never asked about), and the pairs the run itself creates. Generation runs
// over the whole plan after every change, so this is built in one walk over the tasks into
// flat lists: one slot per template identifier, and per slot its known dates, sorted.
class SeriesKnowledge {
 public:
  explicit SeriesKnowledge(const Plan& plan) {
    struct Occurrence {
      RecordId series;
      Date date;
      std::optional<Date> done_on;
      bool completed;
    };
    std::vector<Occurrence> occurrences;
    for (const Task& task : plan.tasks) {
      if (generates(task)) {
        templates_.push_back(&task);
        ids_.push_back(task.id);
      }
      if (task.series_id && task.series_date)
        occurrences.push_back({*task.series_id, *task.series_date,
                               task.completed_on ? task.completed_on : task.archived, task.completed});
    }
    std::sort(ids_.begin(), ids_.end());
    ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
    tallies_.resize(ids_.size());

    // Dates per slot: counted, then placed. Purged completions count first, then skipped
    // pairs, then the tasks in their order, so that of two occurrences on one latest date
    // the first listed is the latest.
    std::vector<std::size_t> slots(occurrences.size());
    starts_.assign(ids_.size() + 1, 0);
    for (const SeriesDate& pair : plan.skipped_occurrences)
      if (const std::size_t slot = slot_of(pair.first); slot < ids_.size()) ++starts_[slot + 1];
    for (std::size_t i = 0; i < occurrences.size(); ++i) {
      slots[i] = slot_of(occurrences[i].series);
      if (slots[i] < ids_.size()) ++starts_[slots[i] + 1];
    }
    for (std::size_t slot = 0; slot < ids_.size(); ++slot) starts_[slot + 1] += starts_[slot];
    dates_.resize(starts_.back());
    std::vector<std::size_t> filled(starts_.begin(), starts_.end() - 1);

    for (const auto& [series, dates] : plan.purged_series_completions)
      if (const std::size_t slot = slot_of(series); slot < ids_.size())
        tallies_[slot].latest = LatestOccurrence{dates.first, dates.second, true};
    for (const SeriesDate& pair : plan.skipped_occurrences) {
      const std::size_t slot = slot_of(pair.first);
      if (slot == ids_.size()) continue;
      ++tallies_[slot].count;
      dates_[filled[slot]++] = pair.second;
    }
    for (std::size_t i = 0; i < occurrences.size(); ++i) {
      const std::size_t slot = slots[i];
      if (slot == ids_.size()) continue;
      const Occurrence& occurrence = occurrences[i];
      SeriesTally& tally = tallies_[slot];
      ++tally.count;
      if (!tally.latest || occurrence.date > tally.latest->date)
        tally.latest = LatestOccurrence{occurrence.date, occurrence.done_on, occurrence.completed};
      dates_[filled[slot]++] = occurrence.date;
    }
    for (std::size_t slot = 0; slot < ids_.size(); ++slot)
      std::sort(dates_.begin() + static_cast<std::ptrdiff_t>(starts_[slot]),
                dates_.begin() + static_cast<std::ptrdiff_t>(starts_[slot + 1]));
  }

  // The active templates, in plan order.
  const std::vector<const Task*>& templates() const { return templates_; }

  // The tally of the active template `id`'s series, or null when the plan knows nothing of it.
  const SeriesTally* tally(RecordId id) const {
    const std::size_t slot = slot_of(id);
    if (slot == ids_.size()) return nullptr;
    const SeriesTally& tally = tallies_[slot];
    return tally.count == 0 && !tally.latest ? nullptr : &tally;
  }

  // Whether the series of the active template `id` has an occurrence or a skipped pair on
  // `date`, or this run created one.
  bool contains(const SeriesDate& pair) const {
    const std::size_t slot = slot_of(pair.first);
    if (slot < ids_.size()) {
      const auto first = dates_.begin() + static_cast<std::ptrdiff_t>(starts_[slot]);
      const auto last = dates_.begin() + static_cast<std::ptrdiff_t>(starts_[slot + 1]);
      if (std::binary_search(first, last, pair.second)) return true;
    }
    return created_.contains(pair);
  }

  void insert(const SeriesDate& pair) { created_.insert(pair); }

 private:
  // The slot of template identifier `id`, or the number of slots when it is none.
  std::size_t slot_of(RecordId id) const {
    const auto found = std::lower_bound(ids_.begin(), ids_.end(), id);
    if (found == ids_.end() || *found != id) return ids_.size();
    return static_cast<std::size_t>(found - ids_.begin());
  }

  std::vector<const Task*> templates_;
  std::vector<RecordId> ids_;
  std::vector<SeriesTally> tallies_;
  // The known dates of slot i are dates_[starts_[i]] to dates_[starts_[i + 1]].
  std::vector<std::size_t> starts_;
  std::vector<Date> dates_;
  std::set<SeriesDate> created_;
};

// The later of the occurrence's date and its completion date.
Date completion_base(const LatestOccurrence& latest) {
  return latest.completed_on ? std::max(latest.date, *latest.completed_on) : latest.date;
}

// The one date an after-completion template may generate now, or none. A date whose
// occurrence was purged is passed by: the series goes on one interval after it, as a
// calendar series goes on past a purged date.
std::optional<Date> next_after_completion_date(const Task& template_task, const SeriesTally* tally,
                                               const SeriesKnowledge& known) {
  const Date start = *template_task.start;
  const RepeatEnd& end = template_task.repeat_rule.end;
  const RepeatEnd::OnDate* end_date = end.as_date();
  const std::uint32_t interval = effective_interval(template_task.repeat_rule);
  Date date = start;
  std::size_t count = 0;
  if (tally) {
    count = tally->count;
    if (tally->latest) {
      if (!tally->latest->completed) return std::nullopt;
      const std::optional<Date> next = completion_base(*tally->latest).plus_days(interval);
      if (!next) return std::nullopt;
      date = *next;
    }
    // Known dates past the latest occurrence are purged ones; each step moves forward, so
    // this ends after at most as many steps as the series has purged dates.
    while (known.contains({template_task.id, date})) {
      const std::optional<Date> next = date.plus_days(interval);
      if (!next) return std::nullopt;
      date = *next;
    }
  }
  if (end_date && end_date->date < date) return std::nullopt;
  if (const RepeatEnd::Count* limit = end.as_count(); limit && count >= std::min(limit->count, kMaxRepeatCount))
    return std::nullopt;
  return date;
}

// Where the walk of a template starts, or none when the template must wait for a completion.
std::optional<Date> walk_start(const Task& template_task, const SeriesTally* tally, Date today) {
  if (!template_task.repeat_after_completion || !tally || !tally->latest) return today;
  if (!tally->latest->completed) return std::nullopt;
  return std::max(tally->latest->date, today).succ();
}

}  // namespace

bool Task::repeat_has_occurrence() const {
  if (!start) return false;
  if (repeat == Repeat::AfterCompletion) {
    if (const RepeatEnd::OnDate* end = repeat_rule.end.as_date(); end && end->date < *start) return false;
    if (const RepeatEnd::Count* count = repeat_rule.end.as_count(); count && count->count == 0) return false;
    return true;
  }
  const RepeatSchedule schedule{repeat_rule, *start, repeat};
  OccurrenceIter iter = occurrence_iter_new(schedule, *start, Date::latest());
  return occurrence_iter_next(iter).has_value();
}

Date occurrence_horizon(Date today) { return today.plus_months(kOccurrenceHorizonMonths).value_or(Date::latest()); }

Task build_occurrence(const Task& template_task, Date anchor, Date date, RecordId id) {
  Task occurrence = template_task;
  occurrence.id = id;
  occurrence.start = date;
  occurrence.due = shifted_due(template_task.due, anchor, date);
  occurrence.series_id = template_task.id;
  occurrence.series_date = date;
  occurrence.repeat = Repeat::Never;
  occurrence.repeat_rule = RepeatRule{};
  reset_progress(occurrence);
  return occurrence;
}

std::optional<Task> next_plain_occurrence(Task& task, Date completed_on) {
  const Date base = task.start.value_or(completed_on);
  std::optional<Date> date = plain_step(task.repeat, base);
  if (!date) return std::nullopt;
  if (!task.series_id) task.series_id = task.id;
  if (task.repeat == Repeat::Daily || task.repeat == Repeat::Weekly) {
    // Whole steps of equal length: jump past the completion date at once.
    const std::int64_t step = task.repeat == Repeat::Daily ? 1 : 7;
    const std::int64_t behind = days_between(*date, completed_on);
    if (behind >= 0) date = date->plus_days((behind / step + 1) * step);
  } else {
    // Month steps go one by one so that a day clamped to a short month stays clamped.
    while (date && *date <= completed_on) date = plain_step(task.repeat, *date);
  }
  if (!date) return std::nullopt;
  Task successor = task;
  successor.start = date;
  successor.due = shifted_due(task.due, base, *date);
  reset_progress(successor);
  return successor;
}

bool occurrence_exists(const std::vector<Task>& tasks, RecordId ignore, std::optional<RecordId> series_id,
                       std::optional<Date> start) {
  return std::any_of(tasks.begin(), tasks.end(), [&](const Task& task) {
    return task.id != ignore && task.series_id == series_id && task.start == start;
  });
}

bool schedule_changed(const Task& stored, const Task& updated) {
  // The rule's fields (interval, weekdays, calendar days, end) are all part of the schedule.
  return stored.start != updated.start || stored.repeat != updated.repeat ||
         stored.repeat_rule != updated.repeat_rule || stored.repeat_after_completion != updated.repeat_after_completion;
}

ReuseMap rework_series_on_save(Plan& plan, Date today, const Task& stored_version, const Task& new_version) {
  // Copies: the arguments may be elements of the task list this function edits.
  const Task stored = stored_version;
  const Task updated = new_version;
  ReuseMap reuse;
  if (!stored.start) return reuse;
  const Date anchor = *stored.start;
  const bool changed = schedule_changed(stored, updated);
  std::vector<Task> kept;
  kept.reserve(plan.tasks.size());
  for (Task& task : plan.tasks) {
    const bool future_occurrence = task.series_id == stored.id && task.series_date && *task.series_date >= today;
    if (!future_occurrence || !is_untouched_occurrence(task, stored, anchor)) {
      kept.push_back(std::move(task));
    } else if (updated.repeat_template && !changed) {
      kept.push_back(build_occurrence(updated, anchor, *task.series_date, task.id));
    } else if (updated.repeat_template) {
      reuse[*task.series_date] = task.id;
    }
  }
  plan.tasks = std::move(kept);
  return reuse;
}

namespace {

// The occurrences materialize_occurrences appends, with the next_id after them when a fresh
// identifier was handed out. IdsExhausted when one is needed and none is left.
struct NewOccurrences {
  std::vector<Task> tasks;
  std::optional<RecordId> next_id;
};

Result<NewOccurrences, IdsExhausted> new_occurrences(const Plan& plan, Date today, RecordId reuse_template,
                                                     ReuseMap& reuse) {
  RecordId candidate = plan.allocation_candidate();
  bool counter_used = false;
  SeriesKnowledge known(plan);
  const Date horizon = occurrence_horizon(today);
  std::vector<Task> created;

  // Records the pair and builds its occurrence; false when no identifier is left.
  auto create = [&](const Task& template_task, Date date) {
    known.insert({template_task.id, date});
    RecordId id = 0;
    auto reused = template_task.id == reuse_template ? reuse.find(date) : reuse.end();
    if (reused != reuse.end()) {
      id = reused->second;
      reuse.erase(reused);
    } else {
      if (candidate == kMaxRecordId) return false;
      id = candidate++;
      counter_used = true;
    }
    created.push_back(build_occurrence(template_task, *template_task.start, date, id));
    return true;
  };

  for (const Task* listed : known.templates()) {
    const Task& task = *listed;
    const SeriesTally* tally = known.tally(task.id);

    if (task.repeat == Repeat::AfterCompletion) {
      const std::optional<Date> date = next_after_completion_date(task, tally, known);
      if (!date || known.contains({task.id, *date})) continue;
      if (!create(task, *date)) return err(IdsExhausted{});
      continue;
    }

    const std::optional<Date> window_start = walk_start(task, tally, today);
    if (!window_start) continue;
    const RepeatSchedule schedule{task.repeat_rule, *task.start, task.repeat};
    OccurrenceIter iter = occurrence_iter_new(schedule, *window_start, Date::latest());
    for (std::size_t examined = 0;; ++examined) {
      if (!task.repeat_after_completion && examined >= kMaxDatesPerRun) break;
      const std::optional<Date> date = occurrence_iter_next(iter);
      if (!date) break;
      // The first date is taken even beyond the horizon, so a distant series still shows.
      if (!task.repeat_after_completion && examined > 0 && *date > horizon) break;
      if (known.contains({task.id, *date})) continue;
      if (!create(task, *date)) return err(IdsExhausted{});
      if (task.repeat_after_completion) break;
    }
  }

  return NewOccurrences{std::move(created), counter_used ? std::optional<RecordId>(candidate) : std::nullopt};
}

}  // namespace

Result<bool, IdsExhausted> Plan::materialize_occurrences(Date today, RecordId reuse_template,
                                                         std::map<Date, RecordId>& reuse) {
  auto found = new_occurrences(*this, today, reuse_template, reuse);
  if (!found) return err(found.error());
  const bool any = !found->tasks.empty();
  for (Task& occurrence : found->tasks) tasks.push_back(std::move(occurrence));
  if (found->next_id) next_id = *found->next_id;
  return any;
}

bool Plan::occurrences_pending(Date today) const {
  ReuseMap nothing;
  auto found = new_occurrences(*this, today, 0, nothing);
  return found && !found->tasks.empty();
}

Result<bool, IdsExhausted> Plan::refresh_occurrences(Date today) {
  ReuseMap nothing;
  return materialize_occurrences(today, 0, nothing);
}

void Plan::prune_series_occurrences(RecordId template_id, Date from) {
  const auto found = std::find_if(tasks.begin(), tasks.end(),
                                  [&](const Task& task) { return task.id == template_id && task.repeat_template; });
  if (found == tasks.end() || !found->start) return;
  const Task template_task = *found;
  std::erase_if(tasks, [&](const Task& task) {
    return task.series_id == template_id && task.series_date && *task.series_date >= from &&
           is_untouched_occurrence(task, template_task, *template_task.start);
  });
}

}  // namespace planner
