#pragma once
// Completing and reopening tasks.

#include "base/date.h"
#include "base/result.h"
#include "model/ids_exhausted.h"
#include "model/plan.h"
#include "model/record_id.h"

namespace planner {

// Completes the first task with identifier `id` on `date`, or reopens it when `reopen` is set.
// `event` must match the task's event flag; a mismatch, a repeat template, a trashed task, an
// unknown identifier or completing a completed task changes nothing and succeeds.
// Completing an occurrence generates the series' pending occurrences; completing a plain
// repeating task appends its successor unless the plan holds it already. Returns
// IdsExhausted, with the plan exactly as it was, when those need identifiers that are not left.
Status<IdsExhausted> set_task_completed(Plan& plan, RecordId id, Date date, bool reopen, bool event);

// Reopens a task in place: not completed, no completion or archive date.
void reopen_task(Task& task);

}  // namespace planner
