#include "workspace/habits/habit_grid.h"

#include "model/language.h"
#include "workspace/planning/calendar_dates.h"
#include "workspace/planning/day_labels.h"

namespace planner::workspace {

std::vector<HabitHeaderCell> habit_header_cells(const HabitsLayout& layout, Date today) {
  std::vector<HabitHeaderCell> cells;
  for (const Date day : layout.days) {
    HabitHeaderCell cell{day, std::to_string(day.day()), weekday_short_name()[day.weekday()], DayTint::None};
    if (day == today) {
      cell.tint = DayTint::Today;
    } else if (day.weekday() >= 5) {
      cell.tint = DayTint::Weekend;
    }
    cells.push_back(std::move(cell));
  }
  return cells;
}

HabitMark habit_mark(const Habit& habit, Date day) {
  if (habit.partial.contains(day)) return HabitMark::Partial;
  if (habit.dates.contains(day)) return HabitMark::Done;
  return HabitMark::Unmarked;
}

const char* habit_mark_label(HabitMark mark) {
  switch (mark) {
    case HabitMark::Done:
      return bilingual("Выполнено", "Done");
    case HabitMark::Partial:
      return bilingual("Частично", "Partial");
    case HabitMark::Unmarked:
      break;
  }
  return bilingual("Без отметки", "Unmarked");
}

std::string habit_cell_tooltip(const Habit& habit, Date day) {
  return day_month_label(day) + " · " + habit_mark_label(habit_mark(habit, day));
}

HabitStatistics habit_statistics(const Habit& habit, Date today) {
  HabitStatistics statistics;
  statistics.current_streak = habit.current_streak(today);
  statistics.longest_streak = habit.longest_streak();
  statistics.total = habit.dates.size();
  statistics.month_rate = habit.check_ins_between(Date::ymd(today.year(), today.month(), 1), today);
  statistics.week_rate = habit.check_ins_between(week_start(today), today);
  statistics.year_rate = habit.check_ins_between(Date::ymd(today.year(), 1, 1), today);
  return statistics;
}

std::string habit_rates_line(const HabitStatistics& statistics) {
  return std::string(bilingual("Неделя · ", "Week · ")) + std::to_string(statistics.week_rate) + "%    " +
         bilingual("Год · ", "Year · ") + std::to_string(statistics.year_rate) + "%";
}

}  // namespace planner::workspace
