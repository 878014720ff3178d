#pragma once
// The header of the central view: the title (with a project's dot), the action buttons at
// the right end of the row or on a row of their own in a narrow panel, and the count or
// subtitle line under it.

#include <cstddef>
#include <optional>
#include <string>

#include "model/record_id.h"
#include "model/view.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/widgets/response.h"
#include "workspace/widgets/text/shared_text.h"

namespace planner::workspace {

class Ui;

// Which of the header's buttons show.
struct HeaderButtons {
  bool project_menu = false;    // a Project view
  bool details_toggle = false;  // a view with rows, on a screen at least 680 wide
  bool undo = false;            // an undo snapshot is held
  bool new_event = false;       // every view but Search, Habits, Timer, Archive, Trash, Settings

  int count() const;
  bool operator==(const HeaderButtons&) const = default;
};

HeaderButtons header_buttons(const WorkspaceApp& app, const View& view, float screen_width);

// "1 task" / "1 задача", with the Russian plural forms: 2 задачи, 5 задач, 11 задач,
// 21 задача, 112 задач.
std::string task_count_text(std::size_t count);

// The header's title: the calendar's month, week or day, the habit grid's month, or the
// view's title.
std::string central_view_title(const WorkspaceApp& app, const View& view);

// The line under the header: none for Calendar, Board, Timeline, Habits, Timer and Settings;
// Today's weekday and date with the count; a project's description, or the count; the
// count elsewhere. A description is the copy kept once for the plan, so that a frame neither
// copies nor compares a long one.
SharedText central_subtitle(const WorkspaceApp& app, const View& view, std::size_t count);

// The panel is narrow (the buttons move to a row of their own) below 340 points.
bool header_is_narrow(float available_width);

// The header row (the title, left of the buttons; the buttons themselves unless narrow).
void central_header_row(WorkspaceEdits& edits, Ui& ui, const View& view, const std::string& title, bool narrow);

// The buttons, in drawing order: the project menu, the details pane toggle, Undo, New event.
void header_action_buttons(WorkspaceEdits& edits, Ui& ui, const View& view);

// The subtitle under the header: a plain label, or in a Project view a button that opens the
// project's name dialog. Nothing for an empty subtitle.
void central_subtitle_line(WorkspaceEdits& edits, Ui& ui, const View& view, const SharedText& subtitle);

}  // namespace planner::workspace
