// The calendar's body on a small plan of its own, dated Friday 14 March 2025 at 10:00, in
// Month and Week mode around today and in Day mode on Thursday: for looking at the view
// before it is reached through the window.

#include "model/language.h"
#include "tests/probe/probe_pages.h"
#include "workspace/app/workspace_app.h"
#include "workspace/calendar/calendar_view.h"
#include "workspace/components/workspace_edits.h"

namespace planner::workspace::probe {

namespace {

const Date kToday = Date::ymd(2025, 3, 14);
const Date kThursday = Date::ymd(2025, 3, 13);

Task sample(RecordId id, const char* title, Date start, std::optional<TimeOfDay> time,
            std::optional<std::uint32_t> estimate) {
  Task task;
  task.id = id;
  task.title = title;
  task.start = start;
  task.time = time;
  task.estimate_minutes = estimate;
  return task;
}

WorkspaceApp sample_app(CalendarMode mode) {
  WorkspaceApp app;
  app.view = ViewKind::Calendar;
  app.today = kToday;
  app.calendar.day = kToday;
  app.calendar.mode = mode;
  app.screenshot_mode = true;
  Plan& plan = app.model;
  plan.projects = {Project{1, "Work", "", std::nullopt}, Project{2, "Home", "", std::nullopt}};
  std::vector<Task>& tasks = plan.tasks;
  tasks.push_back(sample(1, "Standup", kToday, TimeOfDay::hms(9, 0), std::nullopt));
  tasks.push_back(sample(2, "Design review", Date::ymd(2025, 3, 11), TimeOfDay::hms(9, 0), 60));
  tasks.push_back(sample(3, "Pairing", Date::ymd(2025, 3, 11), TimeOfDay::hms(9, 30), 60));
  tasks.push_back(sample(4, "Lunch", Date::ymd(2025, 3, 11), TimeOfDay::hms(12, 0), 45));
  tasks.push_back(sample(5, "Night deploy", Date::ymd(2025, 3, 12), TimeOfDay::hms(23, 0), 120));
  tasks.push_back(sample(6, "Pay rent", Date::ymd(2025, 3, 10), std::nullopt, std::nullopt));
  tasks.push_back(sample(7, "Quarterly report", Date::ymd(2025, 3, 3), std::nullopt, std::nullopt));
  tasks.back().due = kToday;
  tasks.push_back(sample(8, "Fix the leak", Date::ymd(2025, 3, 18), std::nullopt, std::nullopt));
  tasks.back().priority = Priority::High;
  tasks.push_back(sample(9, "Call the bank", kToday, TimeOfDay::hms(14, 0), 30));
  tasks.back().project = 2;
  tasks.push_back(sample(10, "Sent invoices", Date::ymd(2025, 3, 12), std::nullopt, std::nullopt));
  tasks.back().completed = true;
  tasks.push_back(sample(11, "Offsite", kToday, TimeOfDay::hms(11, 0), 90));
  tasks.back().event = true;
  tasks.back().project = 1;
  for (RecordId id = 12; id < 17; ++id) tasks.push_back(sample(id, "Errand", Date::ymd(2025, 3, 20), std::nullopt, 20));
  // Two blocks starting together on Thursday, the longer one first in the plan: the shorter
  // takes the left lane.
  tasks.push_back(sample(180, "Workshop", kThursday, TimeOfDay::hms(9, 0), 120));
  tasks.push_back(sample(181, "Coffee chat", kThursday, TimeOfDay::hms(9, 0), 30));
  // Day mode shows Thursday, for its two blocks side by side.
  if (mode == CalendarMode::Day) app.calendar.day = kThursday;
  return app;
}

void show_calendar_page(Ui& ui, const PageContext& page, CalendarMode mode) {
  static WorkspaceApp apps[3] = {sample_app(CalendarMode::Month), sample_app(CalendarMode::Week),
                                 sample_app(CalendarMode::Day)};
  WorkspaceApp& app = apps[static_cast<int>(mode)];
  app.model.appearance = page.appearance;
  WorkspaceEdits edits(app);
  show_calendar_body_at(edits, *page.gui, ui, DateTime{kToday, TimeOfDay::hms(10, 0)});
}

}  // namespace

void show_calendar_month_page(Ui& ui, const PageContext& page) { show_calendar_page(ui, page, CalendarMode::Month); }
void show_calendar_week_page(Ui& ui, const PageContext& page) { show_calendar_page(ui, page, CalendarMode::Week); }
void show_calendar_day_page(Ui& ui, const PageContext& page) { show_calendar_page(ui, page, CalendarMode::Day); }

}  // namespace planner::workspace::probe
