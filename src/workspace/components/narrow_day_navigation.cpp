/*
 * Draws the three buttons side by side, each changing the caller's date in place as it is drawn,
 * and compares the date before and after to report a change.
 */
#include "workspace/components/narrow_day_navigation.h"

#include "model/language.h"
#include "workspace/widgets/badge.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kTouchSize = 44;

}  // namespace

// succ() has no value on the last representable day, so the day stays put; pred() does the same at
// the other end.
Date next_day_or_same(Date day) { return day.succ().value_or(day); }
Date previous_day_or_same(Date day) { return day.pred().value_or(day); }

bool narrow_day_navigation(Ui& ui, Date& selected, Date today) {
  // Compared at the end instead of counting clicks, so "Today" pressed while today is selected
  // returns false.
  const Date before = selected;
  if (icon_button(ui, Icon::ChevronRight, bilingual("Следующий день", "Next day"), false, kTouchSize).clicked)
    selected = next_day_or_same(selected);
  same_line(ui);
  if (icon_button(ui, Icon::ChevronLeft, bilingual("Предыдущий день", "Previous day"), false, kTouchSize).clicked)
    selected = previous_day_or_same(selected);
  same_line(ui);
  Button today_button = plain_button(bilingual("Сегодня", "Today"));
  // Only a minimum: a longer label may still widen the button.
  today_button.min_size = {kTouchSize, kTouchSize};
  if (add_button(ui, today_button).clicked) selected = today;
  return selected != before;
}

void today_badge(Ui& ui, Color color) { (void)tinted_badge(ui, bilingual("Сегодня", "Today"), color, true); }

}  // namespace planner::workspace
