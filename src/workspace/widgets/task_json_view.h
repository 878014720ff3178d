#pragma once
// A task in the plan file's JSON form, laid out for reading: the confirmed version the
// task editor shows beside the draft.

#include <string>

#include "base/result.h"
#include "model/task.h"

namespace planner::workspace {

class Ui;

// Appends the task as the plan file writes it, pretty: two spaces per level, one member or
// element per line, UTF-8 unescaped, no line break after the closing brace. Writing to
// memory does not fail; an error would carry the writer's text.
Status<std::string> serialize_task_pretty(const Task& task, std::string& out);

// The task's pretty JSON as one monospace label (an empty text should writing fail).
void task_json_view(Ui& ui, const Task& task);

// The confirmed-version area: task_json_view in a scroll area at most 150 points high that
// shrinks to the text.
void confirmed_version_area(Ui& ui, const Task& confirmed);

}  // namespace planner::workspace
