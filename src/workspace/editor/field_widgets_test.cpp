/*
 * Drives calendar_day_editor through simulated frames and clicks to check how a yearly entry
 * stores its month. Each case draws the editor, opens the month list by clicking its button,
 * clicks an entry, then looks at the stored month and at whether the popup closed.
 */
#include "workspace/editor/field_widgets.h"

#include <gtest/gtest.h>

#include <vector>

#include "workspace/planning/testing/language_scope.h"
#include "workspace/widgets/testing/widget_frames.h"

namespace planner::workspace {
namespace {

using testing::FrameBody;
using testing::WidgetFrames;

// Its month, March, is what an entry without a month displays.
const Date kReference = Date::ymd(2025, 3, 7);

// The yearly entry's month list: any month chosen is stored, the one already shown too (an
// entry without a month shows the reference date's).
TEST(CalendarDayEditorTest, ChoosingAMonthStoresItEvenWhenItIsTheOneShown) {
  LanguageScope language(Language::English);
  struct Case {
    const char* name;
    std::optional<std::uint32_t> month;
    const char* shown;
    const char* chosen;
    std::uint32_t stored;
  };
  const std::vector<Case> cases = {
      {"no month, the reference's chosen", std::nullopt, "March", "March", 3},
      {"no month, another chosen", std::nullopt, "March", "July", 7},
      {"a month, another chosen", 5u, "May", "January", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WidgetFrames h{{800, 600}};
    CalendarDay day{MonthPattern::day(9), c.month};
    const FrameBody body = [&](GuiContext&, Ui& ui) { calendar_day_editor(ui, day, true, kReference); };
    // A first frame has to be drawn before the button can be looked up by its label.
    h.frame(body);
    const AccessEntry* shown = h.state().accessibility.find_label(c.shown);
    ASSERT_NE(shown, nullptr);
    // Copied by value because the frames that follow may rebuild the entries `shown` points into.
    const AccessEntry button = *shown;
    h.click(button.rect.center(), body);
    h.frame(body);
    const AccessEntry* entry = nullptr;
    // The open list can hold the same text as the button, as when March is both shown and chosen.
    // The id test rules out the button itself, and the position test accepts only entries starting
    // no higher than about its bottom edge.
    for (const AccessEntry& e : h.state().accessibility.entries())
      if (e.label == c.chosen && e.id != button.id && e.rect.min.y > button.rect.max.y - 1) entry = &e;
    ASSERT_NE(entry, nullptr) << "the list is open";
    const Vec2 at = entry->rect.center();
    h.click(at, body);
    EXPECT_EQ(day.month, c.stored);
    EXPECT_EQ(h.state().open_popup, 0u) << "the list closed";
  }
}

}  // namespace
}  // namespace planner::workspace
