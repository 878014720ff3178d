#pragma once
// The line of small badges under a task row's title: its date (or "Template"), its
// project, whether it repeats, reminds, has a checklist or a description, and its tags.

#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "model/plan.h"
#include "model/record_id.h"
#include "model/task.h"
#include "model/view.h"
#include "workspace/native/color.h"
#include "workspace/theme/palette.h"
#include "workspace/widgets/icon.h"

namespace planner::workspace {

class Ui;

// A project's colour: the faint text colour without a project, else the strong colour of
// the identifier modulo 7 (blue, green, orange, purple, cyan, yellow, red), whether or not
// the project still exists.
Color project_color(const Palette& palette, std::optional<RecordId> project);

// The four colours a row hands to its badges.
struct BadgeColors {
  Color detail;    // muted text
  Color overdue;   // red
  Color reminder;  // yellow
  Color repeat;    // cyan
};
BadgeColors badge_colors(const Palette& palette);

struct RowBadge {
  enum class Kind : std::uint8_t {
    Meta,         // an icon (optional) and a text in one colour
    ProjectChip,  // a dot and the project's name
    IconOnly,     // a 13-point icon with a hover text
    Tag,          // a tinted "#tag"
  };
  Kind kind = Kind::Meta;
  std::optional<Icon> icon;
  std::string text;
  Color color;
  std::string hover_text;

  bool operator==(const RowBadge&) const = default;
};

// What the row of a task shows under its title in `view`, left to right.
std::vector<RowBadge> row_badges(const Task& task, const Plan& plan, const View& view, Date today,
                                 const BadgeColors& colors, const Palette& palette);

// Draws the badges into a wrapping row at the cursor.
void task_row_badges(Ui& ui, const std::vector<RowBadge>& badges);

// The project chip: a 10 × 10 cell with a dot of radius 3, then the name as a meta item,
// both in the colour.
void row_project_chip(Ui& ui, Color color, const std::string& name);

}  // namespace planner::workspace
