#include "workspace/habits/habits_view.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/language.h"
#include "workspace/components/name_dialog_openers.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/habits/habit_actions_menu.h"
#include "workspace/habits/habit_edits.h"
#include "workspace/habits/habit_grid.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/accessibility.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/fixed_cell.h"
#include "workspace/widgets/frame.h"
#include "workspace/widgets/gated_controls.h"
#include "workspace/widgets/icon.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/id_scope.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/layers/anchored_popup.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/text/text_layout.h"

namespace planner::workspace {

namespace {

constexpr float kIconButton = 30;
constexpr float kHeaderNameHeight = 48;
constexpr float kHeaderDayHeight = 49;
constexpr float kTintInset = 1.5f;
constexpr float kTintRadius = 6;
constexpr float kHeaderText = 13;
constexpr float kDayNumberTop = 12;
constexpr float kWeekdayTop = 32;
constexpr float kRowHeight = 46;
constexpr float kCellHeight = 40;
constexpr float kRowRadius = 6;
constexpr float kMarkRadius = 8;
constexpr float kNameHeight = 28;
constexpr float kNameReserve = 36;
constexpr float kNameMin = 20;
constexpr float kStreakIcon = 12;
constexpr float kAddSpace = 8;
constexpr float kAddHeight = 30;

float button_width(const Ui& ui, std::string_view text) {
  const TextRun run = ui.layout(text, ui.style().font(TextStyle::Button), 1e9f, TextBreak::Anywhere);
  return run.size.x + 2 * ui.style().spacing.button_padding.x;
}

void centred_text(Ui& ui, Vec2 centre, std::string_view text, float size, Color color) {
  const TextRun run = ui.layout(text, proportional_font(size), 1e9f, TextBreak::Anywhere);
  ui.painter().text({centre.x - run.size.x / 2, centre.y - run.size.y / 2}, run, color);
}

void paint_mark(Painter& painter, Vec2 c, HabitMark mark, bool active, const Palette& palette) {
  if (mark == HabitMark::Done) painter.disc(c, kMarkRadius, palette.success);
  if (mark == HabitMark::Partial) {
    std::vector<Vec2> half;
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i) {
      const float a = 1.5707964f + 3.1415927f * static_cast<float>(i) / kSteps;  // bottom round the left to the top
      half.push_back({c.x + kMarkRadius * std::cos(a), c.y + kMarkRadius * std::sin(a)});
    }
    painter.filled_polygon(half, palette.success);
  }
  Color outline = mark == HabitMark::Done ? palette.success : palette.border;
  if (active) outline = palette.accent;
  painter.circle(c, kMarkRadius, Stroke{mark == HabitMark::Partial ? 2.5f : 1.0f, outline});
}

void habit_name_cell(WorkspaceEdits& edits, Ui& ui, const Habit& habit, float width) {
  const WorkspaceApp& app = edits.app();
  const Palette palette = read_palette();
  const RecordId id = habit.id;
  const std::string name = habit.name;
  (void)fixed_cell(ui, "name", {width, kRowHeight}, [&](Ui& cell) {
    set_cursor(cell, {cell.cursor().x, cell.cursor().y + (kRowHeight - kIconButton) / 2});
    (void)icon_menu_button(cell, Icon::More, bilingual("Действия с привычкой", "Habit actions"), false, false,
                           [&](Ui& menu) { habit_actions_menu(menu, 0, edits, id, name); });
    same_line(cell);
    const std::uint64_t streak = habit.current_streak(app.today);
    const float label_width = std::max(cell.available_width() - kNameReserve, kNameMin);
    Response label = cell.allocate({label_width, kNameHeight}, Sense::Click);
    const TextRun run = cell.layout(habit.name, cell.style().font(TextStyle::Body), label_width, TextBreak::Anywhere);
    cell.painter().text({label.rect.min.x, label.rect.center().y - run.size.y / 2}, run, palette.text);
    cell.report(label, AccessRole::Button, habit.name);
    hover_text_tooltip(cell, label, habit.name + bilingual(" · Подряд: ", " · Streak: ") + std::to_string(streak));
    if (label.clicked) edits.habits().selected = id;
    same_line(cell);
    const Response flame = cell.allocate({kStreakIcon, kStreakIcon}, Sense::Hover);
    // The palette's green, the very colour of the done marks beside it.
    const Color green = palette.success;
    paint_icon(cell.painter(), Icon::Habits, flame.rect.center(), kStreakIcon, green);
    same_line(cell, 2);
    (void)text_label(cell, std::to_string(streak), cell.style().font(TextStyle::Body), green);
  });
}

void habit_row(WorkspaceEdits& edits, Ui& ui, const Habit& habit, const HabitsLayout& layout) {
  const WorkspaceApp& app = edits.app();
  const Palette palette = read_palette();
  FrameStyle frame;
  frame.fill = palette.surface;
  frame.radius = kRowRadius;
  const RecordId id = habit.id;
  (void)framed(ui, frame, [&](Ui& row) {
    habit_name_cell(edits, row, habit, layout.name_width);
    std::optional<Date> clicked;
    for (const Date day : layout.days) {
      same_line(row, 0);
      Response cell = row.allocate({layout.day_width, kCellHeight}, Sense::Click);
      const HabitMark mark = habit_mark(habit, day);
      if (day == app.today)
        row.painter().filled_rect(
            {{cell.rect.min.x + kTintInset, cell.rect.min.y}, {cell.rect.max.x - kTintInset, cell.rect.max.y}},
            kTintRadius, palette.accent_soft);
      paint_mark(row.painter(), cell.rect.center(), mark, cell.hovered || cell.focused, palette);
      const std::string tip = habit_cell_tooltip(habit, day);
      row.report(cell, AccessRole::Button, tip);
      hover_text_tooltip(row, cell, tip);
      if (cell.clicked) clicked = day;
    }
    if (clicked) cycle_habit_day(edits, id, *clicked);
  });
}

}  // namespace

void show_habit_navigation(HabitsState& habits, Date today_date, Ui& ui, const HabitsLayout& layout) {
  const bool before_today = layout.last_day < today_date;
  const auto days = static_cast<std::int64_t>(layout.days.size());
  const std::string today_text = bilingual("Сегодня", "Today");
  std::vector<float> widths = {kIconButton};
  if (before_today) widths.push_back(std::max(button_width(ui, today_text), kIconButton));
  widths.push_back(kIconButton);
  RightToLeftGroup group(ui, widths, ui.style().spacing.item_spacing.x);
  group.next();
  if (next_days_button(ui, before_today).clicked) habits.anchor = next_habit_days(layout.last_day, today_date, days);
  if (before_today) {
    group.next();
    Button today = plain_button(today_text);
    today.min_size.y = kIconButton;
    if (add_button(ui, today).clicked) habits.anchor.reset();
  }
  group.next();
  if (icon_button(ui, Icon::ChevronLeft, bilingual("Предыдущие дни", "Previous days"), false, kIconButton).clicked)
    habits.anchor = previous_habit_days(layout.last_day, days);
}

void habit_grid_header(const WorkspaceApp& app, Ui& ui, const HabitsLayout& layout) {
  const Palette palette = read_palette();
  (void)ui.allocate({layout.name_width, kHeaderNameHeight}, Sense::Hover);
  for (const HabitHeaderCell& cell : habit_header_cells(layout, app.today)) {
    same_line(ui, 0);
    const Rect rect = ui.allocate({layout.day_width, kHeaderDayHeight}, Sense::Hover).rect;
    const Rect tint{{rect.min.x + kTintInset, rect.min.y}, {rect.max.x - kTintInset, rect.max.y}};
    if (cell.tint == DayTint::Today) ui.painter().filled_rect(tint, kTintRadius, palette.accent_soft);
    if (cell.tint == DayTint::Weekend) ui.painter().filled_rect(tint, kTintRadius, palette.background_alt);
    const Color color = cell.tint == DayTint::Today ? palette.accent : palette.text_secondary;
    const float x = rect.center().x;
    centred_text(ui, {x, rect.min.y + kDayNumberTop}, cell.day_text, kHeaderText, color);
    centred_text(ui, {x, rect.min.y + kWeekdayTop}, cell.weekday_text, kHeaderText, color);
  }
}

void show_habit_rows(WorkspaceEdits& edits, GuiContext&, Ui& ui, const HabitsLayout& layout) {
  const WorkspaceApp& app = edits.app();
  // Rows draw from a copy: a click may change or remove the habit it belongs to.
  const std::vector<Habit> habits = app.model.habits;
  for (const Habit& habit : habits) {
    IdScope scope(habit.id);
    habit_row(edits, ui, habit, layout);
  }
  add_space(ui, kAddSpace);
  Button add = plain_button(bilingual("+  Добавить привычку", "+  Add habit"));
  add.fill = kTransparent;
  add.outline = false;
  add.text_color = read_palette().accent;
  add.min_size.y = kAddHeight;
  if (add_button(ui, add).clicked) edits.open_new_habit_dialog();
}

}  // namespace planner::workspace
