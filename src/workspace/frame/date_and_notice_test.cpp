/*
 * Checks the date change and the notice timing with times passed in by hand, so no test waits for
 * a real clock. The notice tests drive one app through successive updates, since the count lives
 * in the app between calls.
 */
#include <gtest/gtest.h>

#include "workspace/frame/local_date.h"
#include "workspace/frame/notice_lifetime.h"

namespace planner::workspace {
namespace {

using std::chrono::seconds;

TEST(LocalDate, JustAfterMidnightThePlannerMovesOnlyFromTheOldToday) {
  const Date monday = Date::ymd(2026, 12, 14);
  const Date tuesday = Date::ymd(2026, 12, 15);
  WorkspaceApp app;
  app.today = monday;
  app.planner.selected_day = monday;
  app.calendar.day = monday;
  move_to_date(app, tuesday);
  EXPECT_EQ(app.today, tuesday);
  EXPECT_EQ(app.planner.selected_day, tuesday);
  // The calendar keeps its day although it too was on the old today; only the planner follows.
  EXPECT_EQ(app.calendar.day, monday);

  WorkspaceApp elsewhere;
  elsewhere.today = monday;
  elsewhere.planner.selected_day = Date::ymd(2026, 12, 20);
  move_to_date(elsewhere, tuesday);
  EXPECT_EQ(elsewhere.today, tuesday);
  // A planner day other than the old today was chosen on purpose and survives the change of date.
  EXPECT_EQ(elsewhere.planner.selected_day, Date::ymd(2026, 12, 20));
}

TEST(LocalDate, TheNextLookAtTheDateIsAtMidnightOrWithinTheHour) {
  const Date day = Date::ymd(2026, 12, 14);
  EXPECT_EQ(wait_until_next_midnight(DateTime{day, TimeOfDay::hms(23, 59, 30)}), seconds(30));
  // Midnight is 14 hours away, but the wait is capped at an hour. At 23:30 the remaining 1800
  // seconds are under the cap and returned as they are.
  EXPECT_EQ(wait_until_next_midnight(DateTime{day, TimeOfDay::hms(10, 0)}), seconds(3600));
  EXPECT_EQ(wait_until_next_midnight(DateTime{day, TimeOfDay::hms(23, 30)}), seconds(1800));
}

class NoticeLifetime : public ::testing::Test {
 protected:
  Clock::time_point start = Clock::time_point() + std::chrono::hours(1);
  WorkspaceApp app;
};

TEST_F(NoticeLifetime, ANoticeGoesSixSecondsAfterItFirstAppeared) {
  app.notice = "Saved";
  // The count begins at the first update that sees the notice, and the result is the time left: 6
  // at first, 1 after 5 seconds.
  EXPECT_EQ(update_notice(app, start), seconds(6));
  EXPECT_EQ(update_notice(app, start + seconds(5)), seconds(1));
  EXPECT_EQ(app.notice, "Saved");
  // The limit itself counts as expired: at exactly 6 seconds the notice and its start time are
  // both cleared, and there is nothing left to wait for.
  EXPECT_EQ(update_notice(app, start + seconds(6)), std::nullopt);
  EXPECT_FALSE(app.notice);
  EXPECT_FALSE(app.notice_since);
  // The same text again, a frame later, is a new notice.
  EXPECT_EQ(update_notice(app, start + seconds(6)), std::nullopt);
  app.notice = "Saved";
  EXPECT_EQ(update_notice(app, start + seconds(7)), seconds(6));
}

TEST_F(NoticeLifetime, TheSameTextSetAgainBeforeTheNextUpdateTimesOutToo) {
  // A failure that repeats sets its text again in the frame after it expired, before the
  // update looks at the notice.
  for (int round = 0; round < 3; ++round) {
    // Rounds start at 0, 6 and 12 seconds, each at the very moment the previous notice expired.
    // The same text must get a full 6 seconds again and not inherit the old start.
    const Clock::time_point shown = start + seconds(6 * round);
    app.notice = "profile directory /tmp/p (mode 0777)";
    EXPECT_EQ(update_notice(app, shown), seconds(6)) << round;
    EXPECT_EQ(update_notice(app, shown + seconds(6)), std::nullopt) << round;
    EXPECT_FALSE(app.notice) << round;
  }
}

TEST_F(NoticeLifetime, ANewTextRestartsTheCountAndAHeldNoticeStays) {
  app.notice = "First";
  (void)update_notice(app, start);
  app.notice = "Second";
  // The second text is first seen at 4 seconds, so it runs until 10 and has 1 second left at 9.
  EXPECT_EQ(update_notice(app, start + seconds(4)), seconds(6));
  EXPECT_EQ(update_notice(app, start + seconds(9)), seconds(1));
  EXPECT_EQ(app.notice, "Second");

  app.notice_held = true;
  // A held notice outlives its time and asks for no wake-up.
  EXPECT_EQ(update_notice(app, start + seconds(60)), std::nullopt);
  EXPECT_EQ(app.notice, "Second");
  app.notice_held = false;
  // Holding does not restart the count: once released at 60 seconds, the notice is long overdue
  // and goes at the next update.
  EXPECT_EQ(update_notice(app, start + seconds(60)), std::nullopt);
  EXPECT_FALSE(app.notice);

  EXPECT_EQ(update_notice(app, start + seconds(61)), std::nullopt);  // no notice, nothing to wait for
}

}  // namespace
}  // namespace planner::workspace
