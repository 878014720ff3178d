/*
 * Holds the table that ties page names to drawing functions, and looks pages up in it by exact,
 * case-sensitive name.
 */
#include "tests/probe/probe_pages.h"

namespace planner::workspace::probe {

std::span<const ProbePage> probe_pages() {
  // Static storage keeps the returned span, and the pointers find_probe_page takes from it, valid
  // after the call.
  static constexpr ProbePage kPages[] = {
      {"icons", show_icons_page},
      {"swatches", show_swatches_page},
      {"widgets", show_widgets_page},
      {"modal", show_modal_page},
      {"calendar-month", show_calendar_month_page},
      {"calendar-week", show_calendar_week_page},
      {"calendar-day", show_calendar_day_page},
      {"sync", show_sync_page},
  };
  return kPages;
}

const ProbePage* find_probe_page(std::string_view name) {
  for (const ProbePage& page : probe_pages())
    if (page.name == name) return &page;
  return nullptr;
}

}  // namespace planner::workspace::probe
