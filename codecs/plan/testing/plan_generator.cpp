// Random plans for the round-trip tests, drawn from a seeded generator.

#include <string>

#include "codecs/plan/plan_codec_test_support.h"

namespace planner::plan_json::testing {

namespace {

// Every draw ends in `below` and advances the caller's engine, which is held by reference and must
// outlive this object. Adding, removing or reordering a draw therefore changes all later values
// for the same seed.
class Draw {
 public:
  explicit Draw(std::mt19937_64& random) : random_(random) {}

  // Gives 0 to bound - 1. The bound must be at least 1, since 0 - 1 wraps to the largest 64-bit
  // value and would allow any result.
  std::uint64_t below(std::uint64_t bound) {
    return std::uniform_int_distribution<std::uint64_t>(0, bound - 1)(random_);
  }
  // With 5 percent, the draws 0 to 4 out of 100 count as true.
  bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }

  template <typename T>
  T number() {
    // Zero and the type's maximum each come up a quarter of the time; the other half is 0 to 999,
    // so T must be able to hold 999.
    switch (below(4)) {
      case 0:
        return 0;
      case 1:
        return std::numeric_limits<T>::max();
      default:
        return static_cast<T>(below(1000));
    }
  }
  // The small range makes equal ids likely, so records with repeated ids get tested as well.
  std::uint64_t id() { return chance(10) ? kMaxRecordId : below(100); }

  std::string text() {
    // The pieces mix characters that JSON must escape (quote, backslash, control characters) with
    // ones it may leave alone (slash, 0x7f) and multi-byte letters. Zero to four are joined, so
    // the text is empty one time in five.
    static constexpr std::string_view pieces[] = {"a", "Задача", "\"", "\\", "\t", "\n", "\x01", "/", "\x7f", " ", "ü"};
    std::string out;
    for (std::uint64_t n = below(5); n > 0; --n) out += pieces[below(std::size(pieces))];
    return out;
  }
  Date date() {
    // One date in twenty lies just outside the years 0 to 9999, where four digits no longer
    // suffice.
    if (chance(5)) return chance(50) ? Date::ymd(-1, 12, 31) : Date::ymd(10000, 1, 1);
    // The cast to a signed type comes before the subtraction so that dates before the epoch work:
    // a draw of 4000 gives day -6000, where unsigned arithmetic would wrap. The range is -10000 to
    // 29999.
    return *Date::from_days_since_epoch(static_cast<std::int64_t>(below(40000)) - 10000);
  }
  TimeOfDay time() {
    static constexpr std::uint32_t fractions[] = {0, 250'000'000, 1'000, 7};
    // A leap second has to be made separately, because the largest draw below, 86399, is 23:59:59.
    if (chance(5)) return TimeOfDay::hms(23, 59, 60);
    return *TimeOfDay::from_seconds(static_cast<std::uint32_t>(below(86400)), fractions[below(4)]);
  }
  template <typename T, typename F>
  std::optional<T> maybe(F make) {
    // `make` runs only when a value is wanted, so an absent one uses up a single draw.
    if (chance(50)) return std::nullopt;
    return make();
  }
  // The cast isn't checked, so `count` must equal the number of enumerators, numbered from 0
  // without gaps. A new enumerator isn't drawn until the count at each call is raised.
  template <typename E>
  E pick(std::size_t count) {
    return static_cast<E>(below(count));
  }

 private:
  std::mt19937_64& random_;
};

RepeatRule repeat_rule(Draw& d) {
  RepeatRule rule;
  // Two rules in five stay at the default, which lets a task leave out its `repeat_rule` key.
  if (d.chance(40)) return rule;
  rule.interval = d.number<std::uint32_t>();
  for (bool& day : rule.weekdays) day = d.chance(30);
  for (std::uint64_t n = d.below(3); n > 0; --n) {
    CalendarDay day;
    day.pattern = d.chance(50) ? MonthPattern::day(d.number<std::uint32_t>())
                               : MonthPattern::weekday(d.pick<MonthWeek>(5), d.number<std::uint32_t>());
    day.month = d.maybe<std::uint32_t>([&] { return d.number<std::uint32_t>(); });
    rule.calendar_days.push_back(day);
  }
  // Case 0 keeps the default end, Never, so each kind of end is equally likely.
  switch (d.below(3)) {
    case 0:
      break;
    case 1:
      rule.end = RepeatEnd::after(d.number<std::uint32_t>());
      break;
    default:
      rule.end = RepeatEnd::on(d.date());
  }
  return rule;
}

// Fields are drawn independently, so a task may have a completion day without being completed. A
// new field must be drawn here too: left at its default, it could be lost in a round trip
// unnoticed.
Task task(Draw& d) {
  Task t;
  auto id = [&] { return d.id(); };
  auto date = [&] { return d.date(); };
  t.id = d.id();
  t.title = d.text();
  t.description = d.text();
  t.project = d.maybe<RecordId>(id);
  for (std::uint64_t n = d.below(3); n > 0; --n) t.tags.push_back(d.text());
  for (std::uint64_t n = d.below(3); n > 0; --n) t.checklist.push_back({d.text(), d.chance(50)});
  t.start = d.maybe<Date>(date);
  t.due = d.maybe<Date>(date);
  t.time = d.maybe<TimeOfDay>([&] { return d.time(); });
  t.estimate_minutes = d.maybe<std::uint32_t>([&] { return d.number<std::uint32_t>(); });
  t.reminder = d.chance(50);
  t.repeat = d.pick<Repeat>(6);
  t.repeat_rule = repeat_rule(d);
  t.series_id = d.maybe<RecordId>(id);
  t.series_date = d.maybe<Date>(date);
  t.repeat_template = d.chance(50);
  t.repeat_after_completion = d.chance(50);
  t.priority = d.pick<Priority>(3);
  t.event = d.chance(50);
  t.deferred = d.chance(50);
  t.in_progress = d.chance(50);
  t.custom_board_column = d.maybe<RecordId>(id);
  t.completed = d.chance(50);
  t.completed_on = d.maybe<Date>(date);
  t.archived = d.maybe<Date>(date);
  t.trashed = d.maybe<Date>(date);
  t.focus_sessions = d.number<std::uint32_t>();
  return t;
}

// Only orders that the plan writer keeps: a stored pair of pins makes any order non-default.
NavigationOrder navigation_order(Draw& d) {
  NavigationOrder order;
  if (d.chance(40)) return order;
  auto item = [&] { return d.pick<NavigationItem>(10); };
  auto entry = [&] {
    switch (d.below(3)) {
      case 0:
        return NavigationEntry::of_item(item());
      case 1:
        return NavigationEntry::projects();
      default:
        return NavigationEntry::tags();
    }
  };
  for (std::uint64_t n = d.below(4); n > 0; --n) order.groups.push_back(d.pick<NavigationGroup>(5));
  for (std::uint64_t n = d.below(3); n > 0; --n) {
    // The lookup creates the group's entry even when no item follows, so empty lists occur;
    // drawing the same group again extends its list.
    auto& list = order.items[d.pick<NavigationGroup>(5)];
    for (std::uint64_t m = d.below(3); m > 0; --m) list.push_back(item());
  }
  for (std::uint64_t n = d.below(3); n > 0; --n) order.hidden_items.insert(item());
  // Set without a chance, because every other draw here may come out empty.
  order.mobile_pins = std::pair{item(), item()};
  for (std::uint64_t n = d.below(4); n > 0; --n) order.entries.push_back(entry());
  for (std::uint64_t n = d.below(3); n > 0; --n) order.hidden_sections.insert(entry());
  return order;
}

}  // namespace

// Ids are drawn without regard to each other, so a reminder or an ordering may name a task that
// doesn't exist. Loop counts are upper limits for the sets and maps, where equal keys collapse.
// Successive calls with one engine continue its sequence and give different plans.
Plan generated_plan(std::mt19937_64& random) {
  Draw d(random);
  Plan plan;
  plan.version = d.number<std::uint32_t>();
  plan.next_id = d.id();
  plan.local_id_floor = d.maybe<RecordId>([&] { return d.id(); });
  for (std::uint64_t n = d.below(4); n > 0; --n) plan.tasks.push_back(task(d));
  for (std::uint64_t n = d.below(3); n > 0; --n) plan.skipped_occurrences.insert({d.id(), d.date()});
  // An id drawn twice keeps only the later pair of dates.
  for (std::uint64_t n = d.below(3); n > 0; --n) plan.purged_series_completions[d.id()] = {d.date(), d.date()};
  for (std::uint64_t n = d.below(3); n > 0; --n)
    plan.projects.push_back({d.id(), d.text(), d.text(), d.maybe<RecordId>([&] { return d.id(); })});
  for (std::uint64_t n = d.below(3); n > 0; --n) {
    Habit habit{d.id(), d.text(), {}, {}};
    for (std::uint64_t m = d.below(4); m > 0; --m) habit.dates.insert(d.date());
    // At most one partial day, which may also be among `dates`.
    for (std::uint64_t m = d.below(2); m > 0; --m) habit.partial.insert(d.date());
    plan.habits.push_back(habit);
  }
  for (std::uint64_t n = d.below(3); n > 0; --n) plan.reminders.push_back({d.id(), {d.date(), d.time()}, d.text()});
  for (std::uint64_t n = d.below(3); n > 0; --n) plan.board_columns.push_back({d.id(), d.text()});
  for (std::uint64_t n = d.below(4); n > 0; --n) plan.board_order.push_back(d.id());
  for (std::uint64_t n = d.below(3); n > 0; --n) {
    // As with the navigation items, a day can end up with an empty list.
    auto& list = plan.day_order[d.date()];
    for (std::uint64_t m = d.below(3); m > 0; --m) list.push_back(d.id());
  }
  plan.work_start = d.time();
  plan.work_end = d.time();
  // Filled by position: four numbers, then the flag, so the order must follow the member order of
  // the timer settings.
  plan.timer = {d.number<std::uint32_t>(), d.number<std::uint32_t>(), d.number<std::uint32_t>(),
                d.number<std::uint32_t>(), d.chance(50)};
  plan.dark = d.chance(50);
  plan.appearance = d.pick<Appearance>(7);
  plan.language = d.pick<Language>(3);
  plan.accent = d.pick<Accent>(10);
  plan.interface_font = d.pick<InterfaceFont>(4);
  plan.interface_scale = d.number<std::uint16_t>();
  for (std::uint64_t n = d.below(4); n > 0; --n) plan.disabled_features.insert(d.pick<AppFeature>(10));
  for (std::uint64_t n = d.below(3); n > 0; --n) plan.collapsed_navigation.insert(d.pick<NavigationGroup>(5));
  plan.navigation_order = navigation_order(d);
  plan.archive_immediately = d.chance(50);
  return plan;
}

}  // namespace planner::plan_json::testing
