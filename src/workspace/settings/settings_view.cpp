#include "workspace/settings/settings_view.h"

#include <optional>
#include <utility>

#include "model/language.h"
#include "model/navigation/features.h"
#include "workspace/app/draft_base.h"
#include "workspace/components/plan_edit.h"
#include "workspace/components/settings_section.h"
#include "workspace/components/work_hours_saves.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/settings/backups.h"
#include "workspace/settings/settings_sections.h"
#include "workspace/theme/shared_palette.h"

namespace planner::workspace {

namespace {

WorkHours plan_hours(const Plan& plan) { return WorkHours{plan.work_start, plan.work_end}; }

// New hours replace the plan's with an undo snapshot, based on the form's marker; a saved
// change drops the form, which is made again from the stored hours on the next frame. One
// without a definite answer is remembered, so that its late fate can settle the form.
void apply_work_hours(WorkspaceEdits& edits, WorkHours typed) {
  const WorkspaceApp& app = edits.app();
  const std::optional<WorkHours> hours = edits.work_hours_to_apply(typed);
  if (!hours || *hours == plan_hours(app.model)) return;
  const std::optional<SubmitOutcome> edited = edits.apply_edit(
      [&](PlanEdit& edit) {
        Plan& plan = edit.write();
        plan.work_start = hours->start;
        plan.work_end = hours->end;
        return EditResult::Changed;
      },
      based_on(app.settings.work_hours_form->base_marker));
  const SubmitOutcome& submitted = *edited;
  WorkHoursForm& form = *edits.settings().work_hours_form;
  if (submitted.kind == SubmitOutcome::Kind::Saved)
    edits.settings().work_hours_form.reset();
  else if (submitted.unsettled())
    form.unsettled = UnsettledSave<WorkHoursTexts, WorkHours>{{form.start_text, form.end_text}, *hours};
}

void work_hours_card(WorkspaceEdits& edits, Ui& ui) {
  const WorkspaceApp& app = edits.app();
  keep_work_hours_form(edits.settings().work_hours_form, plan_hours(app.model), confirmed_marker(app));
  const PlanChangedBanner banner = work_hours_banner(app);
  // The plan the banner shows this frame: an "Apply" in a later frame is made over it.
  const std::optional<Marker> shown =
      banner_plan_marker(app.settings.work_hours_form->base_marker, confirmed_marker(app));
  std::optional<WorkHours> applied;
  settings_section_card(ui, "hours", [&](Ui& card) {
    applied = show_work_hours_settings(card, bilingual("Рабочие часы", "Work hours"), *edits.settings().work_hours_form,
                                       banner);
  });
  if (applied) apply_work_hours(edits, *applied);
  if (edits.settings().work_hours_form) edits.settings().work_hours_form->banner_marker = shown;
}

// The Tasks and Focus timer sections share one change: the plan before it becomes the undo
// snapshot, and a timer that has not started yet takes the new lengths at once.
void tasks_and_timer_cards(WorkspaceEdits& edits, Ui& ui) {
  const WorkspaceApp& app = edits.app();
  bool archive_immediately = app.model.archive_immediately;
  TimerSettings lengths = app.model.timer;
  bool changed = false;
  settings_section_card(ui, "tasks", [&](Ui& card) {
    show_tasks_settings(card, bilingual("Задачи", "Tasks"), archive_immediately, changed);
  });
  if (feature_enabled(app.model, AppFeature::FocusTimer))
    settings_section_card(ui, "timer", [&](Ui& card) {
      show_focus_timer_settings(card, bilingual("Таймер фокуса", "Focus timer"), lengths, changed);
    });
  if (!changed) return;
  const FocusTimer& timer = app.focus_timer;
  if (!app.focus_deadline && timer.phase == TimerPhase::Focus && timer.completed_sessions == 0)
    edits.set_focus_timer_lengths(lengths);
  (void)edits.apply_edit([&](PlanEdit& edit) {
    Plan& plan = edit.write();
    plan.archive_immediately = archive_immediately;
    plan.timer = lengths;
    return EditResult::Changed;
  });
}

}  // namespace

void show_settings_page(WorkspaceEdits& edits, GuiContext& context, Ui& ui) {
  show_sync_section(edits, context, ui);
  work_hours_card(edits, ui);
  settings_section_card(ui, "features", [&](Ui& card) {
    show_feature_settings(card, bilingual("Функции приложения", "App features"), read_palette().text_secondary, edits,
                          context);
  });
  settings_section_card(ui, "language",
                        [&](Ui& card) { show_language_setting(card, bilingual("Язык", "Language"), edits); });
  settings_section_card(ui, "appearance", [&](Ui& card) {
    show_appearance_settings(card, bilingual("Оформление", "Appearance"), edits);
  });
  tasks_and_timer_cards(edits, ui);
  settings_section_card(ui, "backup",
                        [&](Ui& card) { show_backup_settings(card, bilingual("Резервная копия", "Backup"), edits); });
}

}  // namespace planner::workspace
