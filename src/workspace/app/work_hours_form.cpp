/*
 * Turns work hours into the form's two texts and back, and keeps the form in step with the plan.
 * An edit is recognised by comparing each text with the one its stored hours would give, so no
 * separate flag is kept. The upkeep and the refresh both rest on that comparison.
 */
#include "workspace/app/work_hours_form.h"

#include "base/text.h"
#include "model/language.h"
#include "workspace/app/draft_text_forms.h"
#include "workspace/planning/clock_text.h"

namespace planner::workspace {

namespace {

// Compares spelling, not time: "9:00" differs from "09:00" and so counts as an edit.
bool text_is(const std::string& text, TimeOfDay time) { return text == hours_minutes_text(time); }

}  // namespace

const char* work_hours_problem_text(WorkHoursProblem problem) {
  switch (problem) {
    case WorkHoursProblem::Format:
      return bilingual("Введите начало и конец в формате ЧЧ:ММ.", "Enter start and end as HH:MM.");
    case WorkHoursProblem::Order:
      return bilingual("Рабочий день должен закончиться позже начала в те же сутки.",
                       "Work hours must end after they start on the same day.");
  }
  return "";
}

WorkHoursForm format_work_hours(WorkHours hours) {
  return WorkHoursForm{std::nullopt, hours_minutes_text(hours.start), hours_minutes_text(hours.end), hours, false};
}

Result<WorkHours, WorkHoursProblem> parse_work_hours(const WorkHoursForm& form) {
  const std::optional<TimeOfDay> start = read_draft_time(form.start_text);
  const std::optional<TimeOfDay> end = read_draft_time(form.end_text);
  if (!start || !end) return err(WorkHoursProblem::Format);
  // Equal times are refused too, and so is a night shift such as 22:00 to 02:00.
  if (!(*start < *end)) return err(WorkHoursProblem::Order);
  return WorkHours{*start, *end};
}

bool work_hours_form_edited(const WorkHoursForm& form) {
  return !text_is(form.start_text, form.hours.start) || !text_is(form.end_text, form.hours.end);
}

WorkHoursForm refresh_work_hours_form(const WorkHoursForm& form, WorkHours hours) {
  WorkHoursForm fresh = format_work_hours(hours);
  if (!text_is(form.start_text, form.hours.start)) fresh.start_text = form.start_text;
  if (!text_is(form.end_text, form.hours.end)) fresh.end_text = form.end_text;
  return fresh;
}

void keep_work_hours_form(std::optional<WorkHoursForm>& form, WorkHours plan_hours, std::optional<Marker> confirmed) {
  if (!form) form = format_work_hours(plan_hours);
  // Leaves the hours and the base marker as they were, so the form still records which snapshot
  // the edit began from.
  if (work_hours_form_edited(*form)) return;
  // Rebuilding clears the validating flag, so it happens only when the hours really differ.
  if (form->hours != plan_hours) form = refresh_work_hours_form(*form, plan_hours);
  form->base_marker = confirmed;
}

}  // namespace planner::workspace
