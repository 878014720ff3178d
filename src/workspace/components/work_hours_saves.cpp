/*
 * Keeps the form's hours and base marker in step with the confirmed plan at three moments: when
 * that plan moves on, when "Apply" is pressed, and when a late answer arrives. The form lives in
 * the application settings and may be absent, so each step checks for it first.
 */
#include "workspace/components/work_hours_saves.h"

#include <string>
#include <utility>

#include "model/language.h"
#include "workspace/app/draft_base.h"
#include "workspace/planning/clock_text.h"

namespace planner::workspace {

namespace {

WorkHours stored_hours(const Plan& plan) { return WorkHours{plan.work_start, plan.work_end}; }

}  // namespace

bool plan_holds(const Plan& plan, const WorkHours& sent) { return stored_hours(plan) == sent; }

void follow_confirmed_work_hours(WorkspaceApp& app) {
  if (!app.settings.work_hours_form || !app.link) return;
  WorkHoursForm& form = *app.settings.work_hours_form;
  follow_when_unchanged(form.base_marker, std::optional<WorkHours>(form.hours), confirmed_marker(app),
                        std::optional<WorkHours>(stored_hours(confirmed_plan(app))));
}

PlanChangedBanner work_hours_banner(const WorkspaceApp& app) {
  PlanChangedBanner banner;
  if (!app.settings.work_hours_form || app.settings.work_hours_form->base_marker == confirmed_marker(app))
    return banner;
  banner.shown = true;
  banner.saved_line = std::string(bilingual("Сохранено: ", "Saved: ")) + hours_minutes_text(app.model.work_start) +
                      "\u2013" + hours_minutes_text(app.model.work_end);
  return banner;
}

std::optional<WorkHours> work_hours_to_apply(WorkspaceApp& app, WorkHours typed) {
  if (!app.link || !app.settings.work_hours_form) return typed;
  WorkHoursForm& form = *app.settings.work_hours_form;
  std::optional<WorkHours> version = form.hours;
  // Kept to tell afterwards whether the call below moved the base.
  const std::optional<Marker> before = form.base_marker;
  base_on_shown(form.base_marker, version, form.banner_marker, confirmed_marker(app),
                std::optional<WorkHours>(stored_hours(confirmed_plan(app))));
  // With the base unmoved, or moved to a plan with the same hours, there is nothing to merge.
  // Otherwise, if the form was made from 09:00–18:00, the user typed 17:00 as the end and the plan
  // now stores 10:00–18:00, the result is 10:00–17:00.
  if (form.base_marker == before || version == form.hours) return typed;
  // The edited texts stay; the others show the stored hours, as the banner did.
  WorkHoursForm rebased = refresh_work_hours_form(form, *version);
  rebased.base_marker = form.base_marker;
  rebased.validating = form.validating;
  rebased.banner_marker = form.banner_marker;
  // Moved over before the form is overwritten, or the record of unanswered saves would be lost.
  rebased.unsettled = std::move(form.unsettled);
  form = std::move(rebased);
  const auto parsed = parse_work_hours(form);
  // The form stays rebased even when its texts make no valid hours.
  if (!parsed.ok()) return std::nullopt;
  return parsed.value();
}

std::optional<SaveFate> settle_work_hours_form(WorkspaceApp& app, const SaveVerdict& verdict) {
  if (!app.settings.work_hours_form) return std::nullopt;
  WorkHoursForm& form = *app.settings.work_hours_form;
  const auto settled = take_settled(form.unsettled, verdict);
  if (!settled) return std::nullopt;
  // Returns before the stored plan is read, and leaves the form's texts and base as they are.
  if (settled->fate == SaveFate::NotStored) return settled->fate;
  if (WorkHoursTexts{form.start_text, form.end_text} == settled->save.form) {
    app.settings.work_hours_form.reset();
    return settled->fate;
  }
  // Edited since the send: if 17:00 was stored and the field now says 17:30, the text stays and
  // counts as an edit of 17:00.
  form.hours = settled->save.record;
  form.base_marker = verdict.stored_plan()->marker;
  return settled->fate;
}

}  // namespace planner::workspace
