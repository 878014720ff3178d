/*
 * Advances the running timer each frame, recomputing the seconds from the deadline so that skipped
 * frames lose no time.
 */
#include "workspace/components/focus_timer_tick.h"

#include <chrono>

#include "workspace/components/focus_sessions.h"

namespace planner::workspace {

namespace {

constexpr auto kRunningRepaint = std::chrono::milliseconds(200);

std::uint64_t whole_seconds_left(Clock::duration left) {
  // Rounds up, so 0.3 seconds left still shows as 1 and zero appears only at the deadline.
  const auto seconds = std::chrono::ceil<std::chrono::seconds>(left).count();
  return seconds > 0 ? static_cast<std::uint64_t>(seconds) : 0;
}

}  // namespace

void focus_timer_tick(WorkspaceApp& app, GuiContext& context) {
  // Comes before the early return so that owed sessions settle while the timer is stopped too.
  settle_focus_sessions(app);
  if (!app.focus_deadline) return;
  const Clock::time_point now = context.frame_time();
  if (now < *app.focus_deadline) {
    app.focus_timer.remaining_seconds = whole_seconds_left(*app.focus_deadline - now);
  } else {
    if (app.focus_timer.phase == TimerPhase::Focus && app.timer_task && app.model.find_task(*app.timer_task))
      count_focus_session(app, *app.timer_task);
    // Must follow the count above, which needs the phase that just ended.
    app.focus_timer.next_phase(app.model.timer);
    app.focus_deadline.reset();
    if (app.model.timer.auto_start)
      app.focus_deadline =
          now + std::chrono::seconds(static_cast<std::chrono::seconds::rep>(app.focus_timer.remaining_seconds));
  }
  context.request_repaint_after(kRunningRepaint);
}

}  // namespace planner::workspace
