/*
 * Builds the day and date labels in the current language. The longer labels are stacked:
 * task_date_label uses day_label, which puts a relative word or a weekday before day_month_label.
 * The short numeric form comes from the clock texts and is the same in both languages.
 */
#include "workspace/planning/day_labels.h"

#include "model/language.h"
#include "workspace/planning/calendar_dates.h"
#include "workspace/planning/clock_text.h"

namespace planner::workspace {

const char* month_name_genitive(std::uint32_t month) {
  static constexpr const char* kRussian[12] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                               "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
  if (month < 1 || month > 12) return "";
  // English months have one form.
  return is_english() ? month_name(month) : kRussian[month - 1];
}

std::string day_month_label(Date date) { return std::to_string(date.day()) + " " + month_name_genitive(date.month()); }

std::string day_label(Date today, Date date) {
  const std::string day_month = day_month_label(date);
  if (date == today) return bilingual("Сегодня, ", "Today, ") + day_month;
  // The last representable date has no successor; the empty result equals no date, so the weekday
  // form follows.
  if (date == today.succ()) return bilingual("Завтра, ", "Tomorrow, ") + day_month;
  return std::string(weekday_short_name()[date.weekday()]) + " · " + day_month;
}

std::string short_date_label(Date date) { return day_month_text(date); }

std::string task_date_label(Date today, const Task& task) {
  std::string label = task.start ? day_label(today, *task.start) : bilingual("Без даты", "No date");
  // Added without a start date too, giving "No date · 18:00".
  if (task.time) label += " · " + hours_minutes_text(*task.time);
  return label;
}

DayTabInfo day_tab_accessible_info(bool enabled, bool selected, Date date, const std::string& weekday_name) {
  return {weekday_name + " " + short_date_label(date), enabled, selected};
}

}  // namespace planner::workspace
