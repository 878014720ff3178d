#include "workspace/habits/habit_statistics_card.h"

#include <algorithm>
#include <string>

#include "model/language.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/habits/habit_grid.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/frame.h"
#include "workspace/widgets/icon.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/text/text_layout.h"

namespace planner::workspace {

namespace {

constexpr float kIconButton = 30;
constexpr float kHeadingGap = 8;
constexpr float kValueSize = 23;
constexpr float kCaptionSize = 12;
constexpr float kCardSpace = 8;

void statistic(Ui& ui, const std::string& value, const char* caption, Color green, Color muted) {
  (void)text_label(ui, value, proportional_font(kValueSize), green);
  (void)text_label(ui, caption, proportional_font(kCaptionSize), muted);
}

void habit_statistics_content(WorkspaceEdits& edits, Ui& ui, const Habit& habit, const Palette& palette) {
  const WorkspaceApp& app = edits.app();
  const HabitStatistics statistics = habit_statistics(habit, app.today);
  // The palette's green, as the grid's streaks and done marks.
  const Color green = palette.success;
  const Color muted = palette.text_secondary;
  const float width = ui.available_width();
  ui.set_min_width(width);

  const float name_width = std::max(0.0f, width - kIconButton - kHeadingGap);
  const Vec2 top = ui.cursor();
  const TextRun name = ui.layout(habit.name, ui.style().font(TextStyle::Heading), name_width, TextBreak::Anywhere);
  (void)ui.allocate({name_width, kIconButton}, Sense::Hover);
  ui.painter().text({top.x, top.y + (kIconButton - name.size.y) / 2}, name, palette.text);
  same_line(ui, kHeadingGap);
  if (icon_button(ui, Icon::Close, bilingual("Скрыть статистику", "Hide statistics"), false, kIconButton).clicked)
    edits.habits().selected.reset();

  const float column = (width - ui.style().spacing.item_spacing.x) / 2;
  (void)fixed_width_column(ui, column, 0, [&](Ui& left) {
    statistic(left, std::to_string(statistics.current_streak), bilingual("Текущая серия", "Current streak"), green,
              muted);
    statistic(left, std::to_string(statistics.longest_streak), bilingual("Максимальная серия", "Longest streak"), green,
              muted);
  });
  same_line(ui);
  (void)fixed_width_column(ui, column, 0, [&](Ui& right) {
    statistic(right, std::to_string(statistics.total), bilingual("Всего отметок", "Total check-ins"), green, muted);
    statistic(right, std::to_string(statistics.month_rate) + "%", bilingual("За месяц", "This month"), green, muted);
  });
  (void)text_label(ui, habit_rates_line(statistics), ui.style().font(TextStyle::Body), muted);
}

}  // namespace

void show_habit_statistics(WorkspaceEdits& edits, GuiContext&, Ui& ui, bool) {
  const WorkspaceApp& app = edits.app();
  if (!app.habits.selected) return;
  const Habit* habit = app.model.find_habit(*app.habits.selected);
  if (habit == nullptr) return;
  const Habit shown = *habit;  // "Hide statistics" may clear the selection mid-card
  const Palette palette = read_palette();
  (void)framed(ui, section_card_frame(palette),
               [&](Ui& card) { habit_statistics_content(edits, card, shown, palette); });
  add_space(ui, kCardSpace);
}

}  // namespace planner::workspace
