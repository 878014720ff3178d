/*
 * Reads the system's real-time clock once and breaks it down into a checked local date and time,
 * so that both halves belong to the same instant.
 */
#include "platform/local_time.h"

#include <time.h>

#include <ctime>

#include "base/check.h"

namespace planner {

DateTime local_now() {
  timespec wall{};
  ::clock_gettime(CLOCK_REALTIME, &wall);
  std::tm local{};
  const bool converted = ::localtime_r(&wall.tv_sec, &local) != nullptr;
  PLANNER_CHECK(converted, "local time out of range");
  // tm counts years from 1900 and months from 0: 124 and 1 become 2024 and 2.
  auto date = Date::from_ymd(local.tm_year + 1900, static_cast<std::uint32_t>(local.tm_mon + 1),
                             static_cast<std::uint32_t>(local.tm_mday));
  auto time = TimeOfDay::from_hms(static_cast<std::uint32_t>(local.tm_hour), static_cast<std::uint32_t>(local.tm_min),
                                  static_cast<std::uint32_t>(local.tm_sec), static_cast<std::uint32_t>(wall.tv_nsec));
  PLANNER_CHECK(date && time, "local time out of range");
  return DateTime{*date, *time};
}

Date local_today() { return local_now().date; }

}  // namespace planner
