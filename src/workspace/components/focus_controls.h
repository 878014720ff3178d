#pragma once
// What the Focus view shows of the timer, as a plain value, and the actions of its buttons.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/record_id.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/picker_lists.h"
#include "workspace/native/repaint.h"

namespace planner::workspace {

// The task picker: its entries ("No task" first) and the text it shows. Built once for the
// visible plan and the timer's task (it lists every open task), not every frame.
struct FocusTaskPicker {
  PickerEntries<std::optional<RecordId>> entries;
  std::string text;
};

struct FocusPanel {
  std::shared_ptr<const FocusTaskPicker> task_picker;
  // The share of the phase left, which the ring shows; the time left as "MM:SS".
  float ring_fraction = 0;
  std::string time_text;
  std::string phase_text;
  std::string start_text;  // "Start" while stopped, "Pause" while running
  std::string completed_text;

  bool operator==(const FocusPanel&) const = default;
};

// The panel of the timer's state in `app`.
FocusPanel focus_panel(const WorkspaceApp& app);

// Whole minutes (not capped at 59) and seconds, each of at least two digits: "25:00".
std::string countdown_text(std::uint64_t seconds);

// Start: runs the phase from its remaining seconds; Pause: stops it, keeping them.
void start_or_pause_focus_timer(WorkspaceApp& app, Clock::time_point now);
// Reset: the current phase at its full length, stopped; phase and count stay.
void reset_focus_timer(WorkspaceApp& app);

}  // namespace planner::workspace
