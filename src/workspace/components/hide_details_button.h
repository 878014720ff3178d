#pragma once
// The details pane header's "Hide details" button: it closes the pane in the frame of the
// click and leaves the selection as it is.

namespace planner::workspace {

class Ui;

void hide_details_button(Ui& ui, bool& details_visible);

}  // namespace planner::workspace
