/*
 * Turns the timer's state into the values the Focus view shows, and changes that state for its
 * buttons. app.focus_deadline alone tells whether the timer runs: set while running, empty while
 * stopped, when focus_timer.remaining_seconds holds the time left.
 */
#include "workspace/components/focus_controls.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "model/language.h"
#include "workspace/planning/view_tasks.h"
#include "workspace/widgets/ring_points.h"

namespace planner::workspace {

FocusPanel focus_panel(const WorkspaceApp& app) {
  FocusPanel panel;
  // The key holds what the entries and text depend on, the language included because "No task" is
  // translated; a part left out would keep a stale list on screen.
  const FocusTaskPickerKey key{visible_plan_stamp(app), app.timer_task, is_english()};
  panel.task_picker = app.focus_task_picker_cache.get(key, [&] {
    const std::vector<const Task*> choices = focus_task_choices(app.model);
    return FocusTaskPicker{focus_task_entries(choices), focus_task_title(choices, app.timer_task)};
  });
  const FocusTimer& timer = app.focus_timer;
  panel.ring_fraction =
      timer_ring_fraction(timer.remaining_seconds, phase_length_seconds(app.model.timer, timer.phase));
  panel.time_text = countdown_text(timer.remaining_seconds);
  panel.phase_text = timer_phase_label(timer.phase);
  panel.start_text = app.focus_deadline ? bilingual("Пауза", "Pause") : bilingual("Старт", "Start");
  panel.completed_text =
      bilingual("Завершённых сессий: ", "Completed sessions: ") + std::to_string(timer.completed_sessions);
  return panel;
}

std::string countdown_text(std::uint64_t seconds) {
  char text[48];
  std::snprintf(text, sizeof text, "%02llu:%02llu", static_cast<unsigned long long>(seconds / 60),
                static_cast<unsigned long long>(seconds % 60));
  return text;
}

void start_or_pause_focus_timer(WorkspaceApp& app, Clock::time_point now) {
  if (app.focus_deadline) {
    // The seconds stay as last written, so time passed since the last tick is not subtracted.
    app.focus_deadline.reset();
    return;
  }
  // Counting from `now` keeps the time spent paused out of the phase.
  app.focus_deadline =
      now + std::chrono::seconds(static_cast<std::chrono::seconds::rep>(app.focus_timer.remaining_seconds));
}

void reset_focus_timer(WorkspaceApp& app) {
  app.focus_timer.restart_phase(app.model.timer);
  app.focus_deadline.reset();
}

}  // namespace planner::workspace
