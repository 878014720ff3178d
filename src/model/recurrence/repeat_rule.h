#pragma once
// The rule of a repeating task: on which days it falls and when the repetition ends.

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "base/date.h"

namespace planner {

enum class MonthWeek : std::uint8_t { First, Second, Third, Fourth, Last };

// A day of a month: by number (31 means the month's last day) or by weekday in a week.
struct MonthPattern {
  struct Day {
    std::uint32_t day = 1;
    auto operator<=>(const Day&) const = default;
  };
  struct Weekday {
    MonthWeek week = MonthWeek::First;
    std::uint32_t weekday = 0;  // 0 Monday ... 6 Sunday, taken modulo 7
    auto operator<=>(const Weekday&) const = default;
  };

  std::variant<Day, Weekday> value = Day{};

  static MonthPattern day(std::uint32_t day) { return MonthPattern{Day{day}}; }
  static MonthPattern weekday(MonthWeek week, std::uint32_t weekday) { return MonthPattern{Weekday{week, weekday}}; }

  bool is_day() const { return std::holds_alternative<Day>(value); }
  const Day* as_day() const { return std::get_if<Day>(&value); }
  const Weekday* as_weekday() const { return std::get_if<Weekday>(&value); }

  auto operator<=>(const MonthPattern&) const = default;
};

// A day of the month (Monthly) or of the year (Yearly, with `month`).
struct CalendarDay {
  MonthPattern pattern;
  std::optional<std::uint32_t> month;  // 1..12; absent: the month of the series start

  auto operator<=>(const CalendarDay&) const = default;
};

// The end of a repetition.
struct RepeatEnd {
  struct Never {
    auto operator<=>(const Never&) const = default;
  };
  struct Count {
    std::uint32_t count = 0;  // occurrences from the series start; above 9999 acts as 9999
    auto operator<=>(const Count&) const = default;
  };
  struct OnDate {
    Date date;  // the last day an occurrence may fall on
    auto operator<=>(const OnDate&) const = default;
  };

  std::variant<Never, Count, OnDate> value = Never{};

  static RepeatEnd never() { return RepeatEnd{Never{}}; }
  static RepeatEnd after(std::uint32_t count) { return RepeatEnd{Count{count}}; }
  static RepeatEnd on(Date date) { return RepeatEnd{OnDate{date}}; }

  bool is_never() const { return std::holds_alternative<Never>(value); }
  const Count* as_count() const { return std::get_if<Count>(&value); }
  const OnDate* as_date() const { return std::get_if<OnDate>(&value); }

  auto operator<=>(const RepeatEnd&) const = default;
};

struct RepeatRule {
  std::uint32_t interval = 1;              // 0 acts as 1, above 100 as 100
  std::array<bool, 7> weekdays{};          // Monday first; none set: the start's weekday
  std::vector<CalendarDay> calendar_days;  // none: the start's day of month
  RepeatEnd end;

  // Interval 1, no weekday, no calendar day, end Never.
  bool is_default() const { return *this == RepeatRule{}; }

  bool operator==(const RepeatRule&) const = default;
};

}  // namespace planner
