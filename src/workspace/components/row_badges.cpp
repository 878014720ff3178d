/*
 * Turns a task into an ordered list of badges and draws such a list in a wrapping row. row_badges
 * chooses texts, icons and colours from the task, the plan and the view without needing a Ui;
 * task_row_badges then measures each badge and paints it according to its kind. Measuring and
 * painting are separate code, so a change to how a kind is drawn needs the same change in
 * badge_width.
 */
#include "workspace/components/row_badges.h"

#include <algorithm>

#include "model/language.h"
#include "workspace/planning/day_labels.h"
#include "workspace/widgets/badge.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kChipCell = 10;
constexpr float kChipDot = 3;
constexpr float kIconCell = 13;
constexpr float kMetaSize = 12;
constexpr float kMetaIconCell = 12;
constexpr float kMetaGap = 3;
constexpr float kTagPadding = 6;

RowBadge meta(std::optional<Icon> icon, std::string text, Color color) {
  return {RowBadge::Kind::Meta, icon, std::move(text), color, {}};
}

RowBadge icon_only(Icon icon, Color color, const char* hover_text) {
  return {RowBadge::Kind::IconOnly, icon, {}, color, hover_text};
}

bool open_task(const Task& task) { return !task.trashed && !task.archived && !task.completed; }

// Gives at most one badge, and the order of the checks decides which. A template shows its label
// instead of dates, and in the Matrix view a due date goes before the start. The comparison with
// today is strict: due yesterday is overdue, due today is not.
std::optional<RowBadge> date_badge(const Task& task, const View& view, Date today, const BadgeColors& colors) {
  if (task.repeat_template) return meta(Icon::Repeat, bilingual("Шаблон", "Template"), colors.repeat);
  if (task.due && view.kind() == ViewKind::Matrix) {
    const std::string text = std::string(bilingual("Срок · ", "Due · ")) + day_label(today, *task.due);
    return meta(Icon::Calendar, text, *task.due < today ? colors.overdue : colors.detail);
  }
  if (task.start || task.time) {
    // A finished, archived or trashed task is not late, and one with a time but no start has no
    // day to compare.
    const bool overdue = open_task(task) && task.start && *task.start < today;
    return meta(Icon::Calendar, task_date_label(today, task), overdue ? colors.overdue : colors.detail);
  }
  return std::nullopt;
}

std::optional<RowBadge> project_badge(const Task& task, const Plan& plan, const View& view, const Palette& palette) {
  if (view.kind() == ViewKind::Project || !task.project) return std::nullopt;
  const Project* project = plan.find_project(*task.project);
  // A project identifier that the plan does not know gives no chip.
  if (project == nullptr) return std::nullopt;
  return RowBadge{RowBadge::Kind::ProjectChip, std::nullopt, project->name, project_color(palette, task.project), {}};
}

float meta_width(Ui& ui, const RowBadge& badge) {
  const float icon = badge.icon ? kMetaIconCell + kMetaGap : 0;
  // The huge width limit keeps the text from wrapping, so this is its natural width. An icon adds
  // 12 + 3 = 15 to it.
  return icon + ui.layout(badge.text, proportional_font(kMetaSize), 1e9f, TextBreak::Anywhere).size.x;
}

float badge_width(Ui& ui, const RowBadge& badge) {
  switch (badge.kind) {
    case RowBadge::Kind::Meta:
      return meta_width(ui, badge);
    case RowBadge::Kind::ProjectChip:
      // Follows row_project_chip: the dot's cell, the gap to the next item, then the name.
      return kChipCell + ui.style().spacing.item_spacing.x + meta_width(ui, badge);
    case RowBadge::Kind::IconOnly:
      return kIconCell;
    case RowBadge::Kind::Tag:
      return ui.layout(badge.text, proportional_font(kMetaSize), 1e9f, TextBreak::Anywhere).size.x + 2 * kTagPadding;
  }
  return 0;
}

}  // namespace

Color project_color(const Palette& palette, std::optional<RecordId> project) {
  if (!project) return palette.text_faint;
  // The colour depends on the identifier, not on the position in the list, so adding or removing
  // other projects does not change it. Identifiers that differ by a multiple of kSwatchCount share
  // a swatch.
  return palette.swatches[static_cast<std::size_t>(*project % kSwatchCount)];
}

BadgeColors badge_colors(const Palette& palette) {
  // Filled by position, so the order has to match the fields of BadgeColors.
  return {palette.text_secondary, palette.danger, palette.warning, palette.info};
}

std::vector<RowBadge> row_badges(const Task& task, const Plan& plan, const View& view, Date today,
                                 const BadgeColors& colors, const Palette& palette) {
  std::vector<RowBadge> badges;
  if (auto date = date_badge(task, view, today, colors)) badges.push_back(std::move(*date));
  if (auto project = project_badge(task, plan, view, palette)) badges.push_back(std::move(*project));
  // A template is left out because its date badge already has the repeat icon. A task of a series
  // gets the icon even if its own repeat is Never.
  if (!task.repeat_template && (task.series_id || task.repeat != Repeat::Never))
    badges.push_back(icon_only(Icon::Repeat, colors.repeat, bilingual("Повтор", "Repeat")));
  if (task.reminder) badges.push_back(icon_only(Icon::Reminder, colors.reminder, bilingual("Напоминание", "Reminder")));
  if (!task.checklist.empty()) {
    // Two of five items done reads "2/5".
    const auto done = std::count_if(task.checklist.begin(), task.checklist.end(),
                                    [](const ChecklistItem& item) { return item.done; });
    badges.push_back(
        meta(Icon::Checklist, std::to_string(done) + "/" + std::to_string(task.checklist.size()), colors.detail));
  }
  if (!task.description.empty())
    badges.push_back(icon_only(Icon::Note, colors.detail, bilingual("Есть описание", "Has a description")));
  for (const std::string& tag : task.tags)
    badges.push_back(RowBadge{RowBadge::Kind::Tag, std::nullopt, "#" + tag, colors.detail, {}});
  return badges;
}

void row_project_chip(Ui& ui, Color color, const std::string& name) {
  const Response cell = ui.allocate({kChipCell, kChipCell}, Sense::Hover);
  ui.painter().disc(cell.rect.center(), kChipDot, color);
  same_line(ui);
  (void)meta_item(ui, std::nullopt, color, name);
}

void task_row_badges(Ui& ui, const std::vector<RowBadge>& badges) {
  WrappingRow row(ui);
  for (const RowBadge& badge : badges) {
    // Comes before the drawing, since the row needs the width to decide whether the badge still
    // fits on the current line.
    row.next(badge_width(ui, badge));
    switch (badge.kind) {
      case RowBadge::Kind::Meta:
        (void)meta_item(ui, badge.icon, badge.color, badge.text);
        break;
      case RowBadge::Kind::ProjectChip:
        row_project_chip(ui, badge.color, badge.text);
        break;
      case RowBadge::Kind::IconOnly: {
        Response cell = ui.allocate({kIconCell, kIconCell}, Sense::Hover);
        // The icon can be dereferenced because icon_only, which builds this kind here, always sets
        // it.
        paint_icon(ui.painter(), *badge.icon, cell.rect.center(), kIconCell, badge.color);
        hover_text_tooltip(ui, cell, badge.hover_text);
        break;
      }
      case RowBadge::Kind::Tag:
        (void)tinted_badge(ui, badge.text, badge.color, true);
        break;
    }
  }
}

}  // namespace planner::workspace
