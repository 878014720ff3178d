/*
 * Answers a query by dispatching on the variant in Query::value: one task by identifier, a
 * filtered list for the inbox or a search, or a day plan. The plan is passed by const reference
 * throughout, and each answer is wrapped in a QueryResult. Both lists go through listed_tasks and
 * differ only in their filter.
 */
#include "commands/query.h"

#include "base/text.h"
#include "commands/day_query.h"
#include "commands/list_order.h"
#include "commands/parse_id.h"
#include "model/task_filters.h"

namespace planner {

namespace {

Result<QueryResult, CommandError> get_task(const Plan& plan, const Query::Get& query) {
  Result<RecordId, CommandError> id = parse_id(query.id);
  if (!id) return err(id.error());
  // The task's state is not checked afterwards, so a trashed task is answered too.
  const Task* task = plan.find_task(*id);
  if (task == nullptr) return err(CommandError::TaskNotFound);
  return QueryResult{task_info_of(*task)};
}

std::vector<TaskInfo> inbox_tasks(const Plan& plan, Date today) {
  const View inbox(ViewKind::Inbox);
  return listed_tasks(plan.tasks, [&](const Task& task) { return task_matches_view(task, inbox, today); });
}

std::vector<TaskInfo> found_tasks(const Plan& plan, const Query::Find& query, Date today) {
  const View search(ViewKind::Search);
  // Lowered once here and not for each task, as the filter below runs over the whole plan.
  const std::string lowered = to_unicode_lower(query.text);
  return listed_tasks(plan.tasks, [&](const Task& task) {
    return task_matches_view(task, search, today) && task_matches_search(task, lowered);
  });
}

}  // namespace

Result<QueryResult, CommandError> Query::execute(const Plan& plan, Date today) const {
  // std::visit picks the overload by the query's type, so a new alternative in Query::value does
  // not compile until it is handled here.
  struct Visitor {
    const Plan& plan;
    Date today;

    Result<QueryResult, CommandError> operator()(const Get& query) const { return get_task(plan, query); }
    Result<QueryResult, CommandError> operator()(const Inbox&) const { return QueryResult{inbox_tasks(plan, today)}; }
    Result<QueryResult, CommandError> operator()(const Find& query) const {
      return QueryResult{found_tasks(plan, query, today)};
    }
    Result<QueryResult, CommandError> operator()(const Day& query) const {
      return QueryResult{day_plan_of(plan, query.date, today)};
    }
  };
  return std::visit(Visitor{plan, today}, value);
}

}  // namespace planner
