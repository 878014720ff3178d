#pragma once
// A task in the plan file's JSON form, laid out for reading: the confirmed version the
// task editor shows beside the draft.

#include <cstddef>
#include <memory>
#include <string>

#include "base/result.h"
#include "model/task.h"

namespace planner::workspace {

class Ui;

// Appends the task as the plan file writes it, pretty: two spaces per level, one member or
// element per line, UTF-8 unescaped, no line break after the closing brace. Writing to
// memory does not fail; an error would carry the writer's text.
Status<std::string> serialize_task_pretty(const Task& task, std::string& out);

// What the view shows of a task: its pretty JSON (empty should writing fail), whose start is
// what assistive tools are told, and the same with each line cut to its start (a title of
// megabytes is one line).
struct TaskJsonText {
  std::string json;
  std::string shown;
};
TaskJsonText task_json_text(const Task& task);

// The text of the shared task copy last shown, written once while that copy lives: a frame
// that shows the same copy again costs the same for a task of any length.
class KeptTaskJson {
 public:
  const TaskJsonText& text(const std::shared_ptr<const Task>& task);
  // How many times a task was written, for tests.
  std::size_t written() const { return written_; }

 private:
  std::weak_ptr<const void> owner_;
  const Task* task_ = nullptr;
  TaskJsonText text_;
  std::size_t written_ = 0;
};

// The task's pretty JSON as one monospace label, the task copy's text kept in the window's
// state.
void task_json_view(Ui& ui, const std::shared_ptr<const Task>& task);

// The confirmed-version area: task_json_view in a scroll area at most 150 points high that
// shrinks to the text.
void confirmed_version_area(Ui& ui, const std::shared_ptr<const Task>& confirmed);

}  // namespace planner::workspace
