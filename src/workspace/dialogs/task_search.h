#pragma once
// The task search of a planner day: the tasks that can be scheduled on the day and match
// the query, and the body of its modal, from which the user picks one.

#include <optional>
#include <string>
#include <vector>

#include "model/lowered_search_texts.h"
#include "model/plan.h"
#include "model/record_id.h"
#include "workspace/app/task_search_state.h"
#include "workspace/native/gui_context.h"
#include "workspace/planning/keyed_cache.h"

namespace planner::workspace {

class Ui;

inline constexpr std::string_view kTaskSearchFieldName = "planner-task-search-field";

// "Schedule for " / "Запланировать на " and the day with its month's genitive name.
std::string task_search_title(Date day);

// The tasks that moving onto `day` would change (open, not templates, not starting that
// day, no deadline before it) and whose texts hold every word of the query, lower-cased on
// both sides: undated ones first, then by start, ties by identifier. The texts are looked up
// in `lowered` when it was built from the plan's tasks.
std::vector<const Task*> task_search_candidates(const Plan& plan, const TaskSearch& search,
                                                const LoweredSearchTexts* lowered = nullptr);

// A row's second line: the project's name ("Inbox" without one, or for a project the plan
// lacks) and, for a dated task, " · " and its start as day and genitive month.
std::string task_search_caption(const Plan& plan, const Task& task);

struct TaskSearchPick {
  bool close = false;
  std::optional<RecordId> picked;

  bool operator==(const TaskSearchPick&) const = default;
};

// The body: the title row (its close button asks to close and ends the body), the search
// field, and the candidates as rows, or "No matching tasks". A click on a row's title
// picks its task, and so does Enter in the field while there is exactly one candidate.
// The candidates come from `kept` while `plan` keeps the stamp `stamp`, and a query looks in
// the plan's lowered texts kept in `lowered`.
TaskSearchPick show_search_popup(Ui& ui, GuiContext& context, const std::string& title, TaskSearch& search,
                                 const Plan& plan, const PlanStamp& stamp, TaskSearchCandidates& kept,
                                 KeyedCache<PlanStamp, LoweredSearchTexts>& lowered);

}  // namespace planner::workspace
