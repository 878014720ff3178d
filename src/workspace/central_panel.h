#pragma once
// A panel that fills the whole window, drawn opaque.

namespace planner::workspace {

// Begins the panel (with a toolkit identifier of its own); always pair with end_central_panel.
void begin_central_panel(const char* id);
void end_central_panel();

}  // namespace planner::workspace
