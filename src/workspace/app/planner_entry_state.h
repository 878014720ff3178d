#pragma once
// One open quick entry of a planner day: what is typed, what the toolbar chose, the last
// message and which panels of the compact card are open.

#include <map>
#include <optional>
#include <string>

#include "base/date.h"
#include "model/task.h"
#include "protocol/marker.h"
#include "workspace/app/unsettled_save.h"

namespace planner::workspace {

struct PlannerEntryDraft {
  // The base of the entry's save: the confirmed snapshot's marker, following it to every
  // newer confirmed snapshot while the entry is open (an entry only adds a task).
  std::optional<Marker> base_marker;
  // What the card chose: the note (`description`), the project and the priority.
  Task task;
  // The entry line, "Task title #tag @16:00 t25m".
  std::string text;
  // The separate duration field, in whole minutes.
  std::string duration_text;
  // A save sent without a definite answer yet: the task the entry made and the task as it
  // went to the owner. Once its fate shows it stored, an entry that still makes that task
  // closes as a save in time would have closed it.
  std::optional<UnsettledSave<Task, SentTask>> unsettled;
  // The last parse or save message, shown in the card.
  std::optional<std::string> error;
  Date day;
  bool note_open = false;
  bool duration_open = false;
  // The title field takes keyboard focus on the next frame.
  bool focus_title = false;

  bool operator==(const PlannerEntryDraft&) const = default;
};

// The open entries by day; a day holds at most one.
using PlannerEntries = std::map<Date, PlannerEntryDraft>;

}  // namespace planner::workspace
