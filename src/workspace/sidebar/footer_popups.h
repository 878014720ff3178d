#pragma once
// The bodies of the sidebar footer's two popups: the reminders that came due, latest first,
// and the seven colour themes.

#include <string>
#include <vector>

#include "model/plan.h"
#include "workspace/components/workspace_edits.h"

namespace planner::workspace {

class Ui;
struct WorkspaceApp;

// The reminders ordered by their moment, latest first; equal moments keep the plan's order.
std::vector<const Reminder*> reminders_latest_first(const std::vector<Reminder>& reminders);

// The line under a reminder's title: the day label of its date, " · ", its time "%H:%M".
std::string reminder_when_text(Date today, const Reminder& reminder);

// "No reminders yet" / "Напоминаний пока нет" without reminders, else the reminders in a
// scroll area at most 300 points high, each its title, its time in muted text and a line.
// The popup is at least `button_width` (the width its button hands over) and 220 wide.
void reminders_menu_body(WorkspaceEdits& edits, Ui& ui, float button_width);

// The themes as selectable labels, the plan's selected; a choice of another theme stores it
// and submits (no undo snapshot); any choice closes the popup. At least `button_width` and
// 220 wide.
void color_theme_menu_body(WorkspaceEdits& edits, Ui& ui, float button_width);

}  // namespace planner::workspace
