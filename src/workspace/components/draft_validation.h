#pragma once
// The one gate between the editor's texts and the plan: a draft becomes a finished task,
// or the first problem found, checked in a fixed order. The draft itself never changes.

#include <string>
#include <string_view>
#include <vector>

#include "base/date.h"
#include "base/result.h"
#include "model/task.h"
#include "workspace/app/draft_problem.h"
#include "workspace/app/task_draft.h"

namespace planner::workspace {

// The task the draft stands for on `today`, or the first problem in this order: title,
// start, deadline, event date, order of the dates, time, estimate, reminder or repeat
// start, repeat start in the past, repeat end, occurrences. A valid draft's repeat rule
// keeps only what its kind uses; its tags come from the tags text and its checklist gets
// the pending item and loses blank lines.
Result<Task, DraftError> validate_editor_draft(const TaskDraft& draft, Date today);

// The tags of a tags text: split at commas, each piece trimmed, stripped of its leading
// '#'s, trimmed again and lower-cased; empty pieces and repeats dropped, order kept.
std::vector<std::string> read_tags_text(std::string_view text);

}  // namespace planner::workspace
