// screen_fixture DATE PROFILE_DIR [russian|english]
// Writes the screen set's fixture profile: PROFILE_DIR/workspace.json with a plan built
// around DATE (YYYY-MM-DD) that has something for every view to show. Exit 0 when written,
// 1 when writing failed, 2 on a usage error. A language names the plan's interface language
// (otherwise it follows the system).

#include <cstdio>
#include <functional>
#include <string>

#include "base/date_text.h"
#include "model/plan.h"
#include "profile/profile_directory.h"
#include "profile/profile_identity.h"
#include "profile/profile_loading.h"

namespace {

using planner::ChecklistItem;
using planner::Date;
using planner::Plan;
using planner::RecordId;
using planner::Task;
using planner::TimeOfDay;

class FixtureBuilder {
 public:
  explicit FixtureBuilder(Date today) : today_(today) {}

  Date day(std::int64_t offset) const { return *today_.plus_days(offset); }

  RecordId project(const std::string& name, const std::string& description, std::optional<RecordId> parent = {}) {
    const RecordId id = *plan_.insert_project(name, parent);
    plan_.find_project(id)->description = description;
    return id;
  }

  RecordId task(const std::string& title, const std::function<void(Task&)>& shape) {
    const RecordId id = *plan_.add_task(title, std::nullopt, std::nullopt, false);
    shape(*plan_.find_task(id));
    return id;
  }

  // Through the plan's own saving, so a repeating task becomes a template with occurrences.
  RecordId saved_task(Task task) { return *plan_.save_task(std::move(task), today_); }

  Plan& plan() { return plan_; }

 private:
  Date today_;
  Plan plan_;
};

Plan fixture_plan(Date today) {
  FixtureBuilder b(today);
  const RecordId work = b.project("Работа", "Проекты и отчёты отдела");
  const RecordId site = b.project("Сайт", "Новая версия сайта", work);
  const RecordId home = b.project("Home", "Errands and the flat");
  const RecordId review = *b.plan().add_board_column("На проверке");

  const RecordId call = b.task("Позвонить Ивану", [&](Task& t) {
    t.project = work;
    t.start = today;
    t.time = TimeOfDay::hms(10, 0);
    t.estimate_minutes = 30;
    t.reminder = true;
    t.tags = {"звонки"};
  });
  const RecordId report = b.task("Write the weekly report", [&](Task& t) {
    t.project = site;
    t.start = today;
    t.estimate_minutes = 90;
    t.time = TimeOfDay::hms(16, 30);
    t.due = b.day(3);
    t.priority = planner::Priority::High;
    t.reminder = true;
    t.repeat = planner::Repeat::Weekly;
    t.tags = {"work", "reports"};
    t.checklist = {ChecklistItem{"Draft", true}, ChecklistItem{"Send to the team", false}};
    t.description = "Numbers from Monday's sync; keep it to one page.";
  });
  b.task("Оплатить счёт за интернет", [&](Task& t) {
    t.start = b.day(-2);
    t.due = b.day(-1);
    t.priority = planner::Priority::High;
  });
  b.task("Buy groceries", [&](Task& t) {
    t.project = home;
    t.start = b.day(1);
    t.tags = {"home"};
  });
  b.task("Встреча с командой", [&](Task& t) {
    t.event = true;
    t.start = b.day(3);
    t.time = TimeOfDay::hms(14, 0);
    t.estimate_minutes = 60;
    t.project = work;
  });
  // The calendar's week: a timed task without an estimate takes the shortest block.
  b.task("Planning session", [&](Task& t) {
    t.start = b.day(1);
    t.time = TimeOfDay::hms(9, 0);
  });
  b.task("Dentist appointment", [&](Task& t) {
    t.start = b.day(10);
    t.time = TimeOfDay::hms(9, 30);
  });
  b.task("Сдать годовой отчёт", [&](Task& t) { t.due = b.day(5); });
  b.task("Conference trip", [&](Task& t) {
    t.start = b.day(1);
    t.due = b.day(4);
    t.in_progress = true;
  });
  b.task("Проверить макет главной", [&](Task& t) {
    t.project = site;
    t.start = today;
    t.custom_board_column = review;
  });
  b.task("Заказать картриджи", [&](Task& t) {
    t.start = b.day(-1);
    t.completed = true;
    t.completed_on = b.day(-1);
  });
  b.task("Old project notes", [&](Task& t) {
    t.completed = true;
    t.completed_on = b.day(-6);
    t.archived = b.day(-5);
  });
  b.task("Черновик письма", [&](Task& t) { t.trashed = b.day(-2); });
  b.task("Идея: ёлка, Жёлтый №5 и «сюрприз» — до 31-го…", [](Task&) {});
  b.task("Read «War and Peace» × 2 • vol. 1", [](Task& t) { t.tags = {"Books"}; });
  b.task("Learn the cello", [](Task& t) { t.deferred = true; });

  Task exercise;
  exercise.title = "Утренняя зарядка";
  exercise.start = today;
  exercise.time = TimeOfDay::hms(7, 30);
  exercise.estimate_minutes = 20;
  exercise.repeat = planner::Repeat::Daily;
  b.saved_task(exercise);

  // The editor's Repeat section: a weekly rule on two weekdays and a monthly "last Friday".
  Task sync;
  sync.title = "Team sync";
  sync.start = b.day(3);
  sync.repeat = planner::Repeat::Weekly;
  sync.repeat_rule.weekdays = {true, false, true, false, false, false, false};
  b.saved_task(sync);
  Task rent;
  rent.title = "Pay the rent";
  rent.start = b.day(14);
  rent.repeat = planner::Repeat::Monthly;
  rent.repeat_rule.calendar_days = {
      planner::CalendarDay{planner::MonthPattern::weekday(planner::MonthWeek::Last, 4), std::nullopt}};
  b.saved_task(rent);
  (void)b.plan().refresh_occurrences(today);

  const RecordId gym = *b.plan().add_habit("Зарядка");
  planner::Habit& gym_habit = *b.plan().find_habit(gym);
  gym_habit.dates = {b.day(-3), b.day(-2), b.day(-1)};
  gym_habit.partial = {b.day(-2)};
  const RecordId reading = *b.plan().add_habit("Read 20 pages");
  b.plan().find_habit(reading)->dates = {b.day(-1)};

  // Added last, so the identifiers above stay as they are.
  b.task("Квартальный отчёт за январь", [&](Task& t) {
    t.project = work;
    t.start = b.day(-40);
    t.completed = true;
    t.completed_on = b.day(-35);
    t.archived = b.day(-34);
  });
  // Today's day plan: a block overlapping the call, a task placed in a gap, and a time
  // without an estimate.
  b.task("Quick check-in", [&](Task& t) {
    t.start = today;
    t.time = TimeOfDay::hms(10, 15);
    t.estimate_minutes = 30;
  });
  b.task("Prepare the slides", [&](Task& t) {
    t.start = today;
    t.estimate_minutes = 120;
  });
  b.task("Water the plants", [&](Task& t) {
    t.start = today;
    t.time = TimeOfDay::hms(13, 0);
  });

  b.plan().reminders.push_back(
      planner::Reminder{call, planner::DateTime{today, TimeOfDay::hms(10, 0)}, "Позвонить Ивану"});
  // Already shown, so that a window on the fixture later in the day has no reminder due.
  b.plan().reminders.push_back(
      planner::Reminder{report, planner::DateTime{today, TimeOfDay::hms(16, 30)}, "Write the weekly report"});
  // An order of the user's own: Upcoming right after Today.
  (void)b.plan().navigation_order.move_entry(planner::NavigationEntry::of_item(planner::NavigationItem::Upcoming),
                                             planner::NavigationEntry::of_item(planner::NavigationItem::Today), true);
  return b.plan();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string language = argc == 4 ? argv[3] : "";
  if ((argc != 3 && argc != 4) || (argc == 4 && language != "russian" && language != "english")) {
    std::fprintf(stderr, "usage: screen_fixture YYYY-MM-DD PROFILE_DIR [russian|english]\n");
    return 2;
  }
  auto today = planner::parse_date_text(argv[1]);
  if (!today.ok()) {
    std::fprintf(stderr, "screen_fixture: %s is not a date\n", argv[1]);
    return 2;
  }
  const std::string directory = argv[2];
  if (auto created = planner::create_profile_directory(directory); !created.ok()) {
    std::fprintf(stderr, "screen_fixture: %s\n", created.error().text().c_str());
    return 1;
  }
  auto profile = planner::profile_directory_identity(directory);
  if (!profile.ok()) {
    std::fprintf(stderr, "screen_fixture: %s\n", profile.error().text().c_str());
    return 1;
  }
  Plan plan = fixture_plan(*today);
  if (language == "russian") plan.language = planner::Language::Russian;
  if (language == "english") plan.language = planner::Language::English;
  auto written = planner::write_plan_durably(*profile, "workspace.json", plan);
  if (!written.ok()) {
    std::fprintf(stderr, "screen_fixture: %s\n", written.error().display().c_str());
    return 1;
  }
  return 0;
}
