/*
 * Draws the bodies of the settings sections and passes on what the user changed in different ways.
 * The hours section returns parsed hours for its caller to apply. The tasks and timer sections
 * write into values the caller lends them and raise a flag. Features and language submit their own
 * edits on the spot, and appearance hands the edits object to its pickers. The functions run again
 * for each frame, so what has to outlast one, such as half-typed hours, lives in the form or the
 * plan.
 */
#include "workspace/settings/settings_sections.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "model/language.h"
#include "model/navigation/features.h"
#include "workspace/components/focus_timer_tick.h"
#include "workspace/components/plan_edit.h"
#include "workspace/components/settings_section.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/settings/appearance_pickers.h"
#include "workspace/settings/settings_fields.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/check_box.h"
#include "workspace/widgets/frame.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/segmented_choice.h"
#include "workspace/widgets/toggle_switch.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kPickerSpace = 12;
constexpr float kDescriptionSize = 12;
constexpr float kGroupMargin = 6;
// Equal to the constant of this name in settings_fields.cpp, which gives the field its real width.
// Change the two together, or the row will wrap by a width other than the one drawn.
constexpr float kTimeFieldWidth = 76;
// The features that have no navigation item, so that only this page shows or hides them.
constexpr std::array<AppFeature, 3> kSwitchedFeatures{AppFeature::DaySchedule, AppFeature::FocusTimer,
                                                      AppFeature::Search};

// A group of the work-hours row: the style's quiet outline around its content.
FrameStyle field_group_frame(const Style& style) {
  FrameStyle group;
  group.stroke = style.visuals.noninteractive.outline;
  group.radius = style.visuals.noninteractive.radius;
  group.inner = Margin::same(kGroupMargin);
  return group;
}

// The width of a group holding the caption and a time field, to wrap the row before it.
float time_group_width(const Ui& ui, std::string_view caption) {
  // The caption, the gap after it, the field and both inner margins are added up: a caption 40
  // wide with a gap of 8 gives 40 + 8 + 76 + 12 = 136.
  const Style& style = ui.style();
  const float caption_width = ui.metrics(style.font(TextStyle::Body)).width(caption);
  return caption_width + style.spacing.item_spacing.x + kTimeFieldWidth + 2 * kGroupMargin;
}

void time_group(Ui& ui, WrappingRow& row, std::string_view name, std::string& text, std::string_view caption) {
  // The row needs the width before the group is drawn, while it can still move the group to a new
  // line.
  row.next(time_group_width(ui, caption));
  (void)framed(ui, field_group_frame(ui.style()),
               [&](Ui& group) { (void)time_field_hhmm(group, name, text, caption); });
}

}  // namespace

std::optional<WorkHours> show_work_hours_settings(Ui& ui, std::string_view title, WorkHoursForm& form,
                                                  const PlanChangedBanner& banner) {
  std::optional<WorkHours> applied;
  (void)settings_section_start(ui, "hours", title, [&](Ui& body) {
    show_plan_changed_banner(body, banner);
    WrappingRow row(body);
    time_group(body, row, "work-start", form.start_text, bilingual("Начало", "Start"));
    time_group(body, row, "work-end", form.end_text, bilingual("Конец", "End"));
    const bool apply = add_button(body, plain_button(bilingual("Применить", "Apply"))).clicked;
    // Stays set in the form, so after the first press the texts are parsed again in each frame and
    // the problem shown follows the typing. Before that press a half-typed time brings up no
    // error.
    if (apply) form.validating = true;
    if (!form.validating) return;
    // A good result counts only in the frame of the press. Correcting a text later removes the
    // problem, but the hours are not returned until "Apply" is pressed again.
    const Result<WorkHours, WorkHoursProblem> parsed = parse_work_hours(form);
    if (!parsed.ok())
      (void)wrapped_label(body, work_hours_problem_text(parsed.error()), body.style().font(TextStyle::Body),
                          read_palette().danger);
    else if (apply)
      applied = parsed.value();
  });
  return applied;
}

void show_feature_settings(Ui& ui, std::string_view title, Color muted, WorkspaceEdits& edits, GuiContext& context) {
  const WorkspaceApp& app = edits.app();
  (void)settings_section_start(ui, "features", title, [&](Ui& body) {
    (void)wrapped_label(
        body,
        bilingual("Выбирайте, какие функции видны в интерфейсе. Настройка действует на этом устройстве.",
                  "Choose which features appear in the interface. This setting applies on this device."),
        proportional_font(kDescriptionSize), muted);
    for (const AppFeature feature : kSwitchedFeatures) {
      // A copy of the plan's state for the switch to flip. After a click it holds the new state,
      // so !enabled below means that the feature was just switched off.
      bool enabled = feature_enabled(app.model, feature);
      if (!labeled_toggle_switch(body, app_feature_label(feature), enabled).clicked) continue;
      // Done before the edit, while the plan still has the timer enabled.
      if (feature == AppFeature::FocusTimer && !enabled) {
        // The timer's last step counts a phase that ended just now before it stops.
        edits.focus_timer_tick(context);
        edits.pause_focus_timer();
      }
      (void)edits.apply_edit(
          [&](PlanEdit& edit) {
            edit.write().set_feature_enabled(feature, enabled);
            return EditResult::Changed;
          },
          device_setting());
    }
  });
}

void show_language_setting(Ui& ui, std::string_view title, WorkspaceEdits& edits) {
  const WorkspaceApp& app = edits.app();
  (void)settings_section_start(ui, "language", title, [&](Ui& body) {
    // The choice widget works on a plain number, so the enum is converted to one and back. Without
    // a click nothing is submitted.
    auto choice = static_cast<std::uint8_t>(app.model.language);
    if (!segmented_choice_language(body, choice)) return;
    edits.set_device_setting(&Plan::language, static_cast<Language>(choice));
  });
}

void show_appearance_settings(Ui& ui, std::string_view title, WorkspaceEdits& edits) {
  (void)settings_section_start(ui, "appearance", title, [&](Ui& body) {
    color_theme_picker(body, bilingual("Цветовая тема", "Color theme"), "", edits);
    add_space(body, kPickerSpace);
    accent_color_picker(body, bilingual("Акцентный цвет", "Accent color"), "", edits);
    add_space(body, kPickerSpace);
    interface_font_picker(body, bilingual("Шрифт интерфейса", "Interface font"), "", edits);
    add_space(body, kPickerSpace);
    interface_size_picker(body, bilingual("Размер интерфейса", "Interface size"), "", edits);
  });
}

void show_tasks_settings(Ui& ui, std::string_view title, bool& archive_immediately, bool& changed) {
  (void)settings_section_start(ui, "tasks", title, [&](Ui& body) {
    // The box flips the caller's value; the flag tells the caller to store it.
    if (check_box(body, archive_immediately, bilingual("Архивировать завершённые задачи", "Archive completed tasks"))
            .clicked)
      changed = true;
  });
}

void show_focus_timer_settings(Ui& ui, std::string_view title, TimerSettings& timer, bool& changed) {
  (void)settings_section_start(ui, "timer", title, [&](Ui& body) {
    // Collected with |=, which evaluates its right side each time. With || a change in one field
    // would skip the calls after it, and those fields would be missing from that frame.
    bool any = false;
    any |= labeled_number_field(body, bilingual("Работа, мин", "Focus, min"), timer.work, 180);
    any |= labeled_number_field(body, bilingual("Короткий перерыв, мин", "Short break, min"), timer.short_break, 180);
    any |= labeled_number_field(body, bilingual("Длинный перерыв, мин", "Long break, min"), timer.long_break, 180);
    any |= labeled_number_field(body, bilingual("Длинный перерыв через", "Long break after"), timer.every, 50);
    any |= check_box(body, timer.auto_start,
                     bilingual("Запускать следующий интервал автоматически", "Start the next interval automatically"))
               .clicked;
    // Set to true but never to false: the caller lends the same flag to the tasks section first,
    // and clearing it here would lose a change made there.
    if (any) changed = true;
  });
}

}  // namespace planner::workspace
