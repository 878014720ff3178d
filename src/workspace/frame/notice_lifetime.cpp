#include "workspace/frame/notice_lifetime.h"

namespace planner::workspace {

std::optional<Clock::duration> update_notice(WorkspaceApp& app, Clock::time_point now) {
  if (app.notice != app.notice_seen) {
    app.notice_seen = app.notice;
    app.notice_since = app.notice ? std::optional<Clock::time_point>(now) : std::nullopt;
  }
  if (!app.notice_since || app.notice_held) return std::nullopt;
  const Clock::duration shown = now - *app.notice_since;
  if (shown >= kNoticeLifetime) {
    // Forgetting the text too makes the same text, set again before the next update (a
    // failure that repeats), a new notice with a count of its own.
    app.notice.reset();
    app.notice_seen.reset();
    app.notice_since.reset();
    return std::nullopt;
  }
  return kNoticeLifetime - shown;
}

}  // namespace planner::workspace
