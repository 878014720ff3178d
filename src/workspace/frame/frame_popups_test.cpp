// The window's popups and menus in whole frames of the application: each opened from a
// widget near the window's bottom or right edge lies inside the window with its last item,
// hides its opener's hover text while open, and is drawn above every panel.

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/local_time.h"
#include "workspace/calendar/calendar_layout.h"
#include "workspace/components/planner_entry.h"
#include "workspace/frame/frame_panels.h"
#include "workspace/frame/testing/frame_driver.h"
#include "workspace/planning/day_labels.h"
#include "workspace/planning/testing/language_scope.h"
#include "workspace/widgets/swatches.h"

namespace planner::workspace {
namespace {

constexpr Vec2 kWide{1366, 768};
constexpr Vec2 kNarrow{510, 500};
// More rows than the Inbox shows, and enough tasks to take a planner day's column down to
// its bottom.
constexpr int kInboxCount = 30;
constexpr int kTodayCount = 11;
constexpr int kProjectCount = 6;

bool inside(const Rect& inner, const Rect& outer) { return inner.intersect(outer) == inner; }

std::string numbered(std::string_view stem, int n) {
  return std::string(stem) + (n < 10 ? " 0" : " ") + std::to_string(n);
}

// Where the opener is looked for: a region of the layout (the central one inside its margins).
enum class Region { Central, Planner, Details, Sidebar };

struct PopupCase {
  std::string name;
  Vec2 window;
  ViewKind view;
  std::function<void(WorkspaceApp&)> setup;
  // The opener: the lowest (then rightmost) widget with such a label inside the region (not
  // a row's completion toggle, which carries its task's title too).
  std::function<bool(const std::string&)> opener;
  Region region;
  bool secondary = false;
  // The popup's last item, which must show inside it; empty: not looked for.
  std::string last_item;
};

// Whole frames of an application on a plan of numbered projects, inbox tasks and tasks for today.
class PopupFrames {
 public:
  PopupFrames(Vec2 window, ViewKind view, const std::function<void(WorkspaceApp&)>& setup) {
    frames.set_display_size(window.x, window.y);
    app.today = local_now().date;
    app.planner.selected_day = app.today;
    app.calendar.day = app.today;
    app.model.language = Language::English;
    for (int n = 1; n <= kProjectCount; ++n) (void)app.model.add_project(numbered("Project", n));
    for (int n = 1; n <= kInboxCount; ++n)
      (void)app.model.add_task(numbered("Task", n), std::nullopt, std::nullopt, false);
    for (int n = 1; n <= kTodayCount; ++n)
      (void)app.model.add_task(numbered("Today", n), std::nullopt, app.today, false);
    app.view = view;
    app.details_visible = false;
    if (setup) setup(app);
    driver.frames(3);
  }

  // The region, above the bottom bar.
  Rect region(Region which, Vec2 window) const {
    const FrameLayout layout = app_frame_layout(app, window);
    Rect r = panel(layout, which);
    if (layout.bottom_bar) r.max.y = std::min(r.max.y, layout.bottom_bar->min.y);
    return r;
  }
  static Rect panel(const FrameLayout& layout, Region which) {
    switch (which) {
      case Region::Central: {
        const Rect central = layout.central.value_or(Rect{});
        const Margin m = layout.central_margins;
        return {{central.min.x + m.left, central.min.y + m.top}, {central.max.x - m.right, central.max.y - m.bottom}};
      }
      case Region::Planner:
        return layout.planner.value_or(Rect{});
      case Region::Details:
        return layout.details_pane.value_or(Rect{});
      case Region::Sidebar:
        return layout.sidebar.value_or(Rect{});
    }
    return {};
  }

  const AccessEntry* lowest(const std::function<bool(const std::string&)>& label, const Rect& within) const {
    const AccessEntry* found = nullptr;
    for (const AccessEntry& entry : app.ui.accessibility.entries()) {
      if (entry.role == AccessRole::CheckBox || !label(entry.label) || !inside(entry.rect, within)) continue;
      if (found == nullptr || entry.rect.max.y > found->rect.max.y ||
          (entry.rect.max.y == found->rect.max.y && entry.rect.max.x > found->rect.max.x))
        found = &entry;
    }
    return found;
  }

  // Pressed and released where the pointer then stays, and a few frames more.
  void click_and_stay(Vec2 point, bool secondary) {
    frames.set_mouse({point.x, point.y, false, false});
    driver.frame();
    frames.set_mouse({point.x, point.y, !secondary, secondary});
    driver.frame();
    frames.set_mouse({point.x, point.y, false, false});
    driver.frames(3);
  }

  std::optional<Rect> open_popup() const {
    if (app.ui.open_popup == 0) return std::nullopt;
    return app.ui.popup_rect(app.ui.open_popup);
  }

  bool shows_inside(std::string_view label, const Rect& popup) const {
    for (const AccessEntry& entry : app.ui.accessibility.entries())
      if (entry.label == label && inside(entry.rect, popup)) return true;
    return false;
  }

  HeadlessFrames frames;
  WorkspaceApp app;
  testing::FrameDriver driver{app, frames};
};

class FramePopups : public ::testing::Test {
 protected:
  const LanguageScope english{Language::English};
};

auto label_is(std::string label) {
  return [label = std::move(label)](const std::string& text) { return text == label; };
}
bool task_title(const std::string& text) { return text.starts_with("Task ") && text != "Task actions"; }
bool more_tasks(const std::string& text) { return text.ends_with(" more"); }

// Six tasks on the grid's last day (the bottom-right cell).
void crowd_last_cell(WorkspaceApp& app) {
  const Date last = month_grid_layout(app.calendar.day, {}, {0, 0}, 700, 600).cells.back().date;
  for (int n = 1; n <= 6; ++n) (void)app.model.add_task(numbered("Late", n), std::nullopt, last, false);
}
// The label of the grid's last cell ("6 April").
std::string last_cell_label(const WorkspaceApp& app) {
  const Date last = month_grid_layout(app.calendar.day, {}, {0, 0}, 700, 600).cells.back().date;
  return std::to_string(last.day()) + " " + month_name_genitive(last.month());
}

TEST_F(FramePopups, OpenedNearTheEdgesTheyStayInsideTheWindowWithoutTheirHoverText) {
  const auto entry_of_today = [](WorkspaceApp& app) { open_planner_entry(app, app.today); };
  const auto with_details = [](WorkspaceApp& app) {
    app.details_visible = true;
    app.selected_task = app.model.tasks.front().id;
  };
  const std::vector<PopupCase> cases = {
      {"the lowest row's actions",
       kWide,
       ViewKind::Inbox,
       {},
       label_is("Task actions"),
       Region::Central,
       false,
       "Move to trash"},
      {"the lowest row's actions, narrow",
       kNarrow,
       ViewKind::Inbox,
       {},
       label_is("Task actions"),
       Region::Central,
       false,
       "Move to trash"},
      {"the lowest row's right-click menu",
       kWide,
       ViewKind::Inbox,
       {},
       task_title,
       Region::Central,
       true,
       "Move to trash"},
      {"the lowest row's right-click menu, narrow",
       kNarrow,
       ViewKind::Inbox,
       {},
       task_title,
       Region::Central,
       true,
       "Move to trash"},
      {"the details pane's actions", kWide, ViewKind::Inbox, with_details, label_is("Task actions"), Region::Details,
       false, "Move to trash"},
      {"more tasks of the grid's last cell", kWide, ViewKind::Calendar, crowd_last_cell, more_tasks, Region::Central,
       false, numbered("Late", 6)},
      {"the filter",
       kWide,
       ViewKind::Calendar,
       {},
       label_is("Filter"),
       Region::Central,
       false,
       numbered("Project", kProjectCount)},
      {"the filter, narrow",
       kNarrow,
       ViewKind::Calendar,
       {},
       label_is("Filter"),
       Region::Central,
       false,
       numbered("Project", kProjectCount)},
      {"reminders", kWide, ViewKind::Inbox, {}, label_is("Reminders"), Region::Sidebar, false, ""},
      {"color theme",
       kWide,
       ViewKind::Inbox,
       {},
       label_is("Color theme"),
       Region::Sidebar,
       false,
       std::string(theme_choices().back().caption)},
      {"the planner entry's priority", kWide, ViewKind::Planner, entry_of_today, label_is("Priority"), Region::Planner,
       false, "Low"},
      {"the planner entry's project", kWide, ViewKind::Planner, entry_of_today, label_is("Inbox"), Region::Planner,
       false, numbered("Project", kProjectCount)},
      // The narrow entry's drop-down lists, by their closed texts.
      {"the planner entry's priority, narrow", kNarrow, ViewKind::Planner, entry_of_today, label_is("Normal"),
       Region::Planner, false, "Low"},
      {"the planner entry's project, narrow", kNarrow, ViewKind::Planner, entry_of_today, label_is("Inbox"),
       Region::Planner, false, numbered("Project", kProjectCount)},
  };
  for (const PopupCase& c : cases) {
    SCOPED_TRACE(c.name);
    PopupFrames window_frames(c.window, c.view, c.setup);
    const AccessEntry* opener = window_frames.lowest(c.opener, window_frames.region(c.region, c.window));
    ASSERT_NE(opener, nullptr);
    window_frames.click_and_stay(opener->rect.center(), c.secondary);

    const std::optional<Rect> popup = window_frames.open_popup();
    ASSERT_TRUE(popup);
    const Rect window = Rect::from_min_size({0, 0}, c.window);
    EXPECT_TRUE(inside(*popup, window)) << popup->min.x << ", " << popup->min.y << " to " << popup->max.x << ", "
                                        << popup->max.y;
    if (!c.last_item.empty()) {
      EXPECT_TRUE(window_frames.shows_inside(c.last_item, *popup)) << c.last_item;
    }
    EXPECT_FALSE(window_frames.app.ui.shown_tooltip()) << "hover text over the open popup";
  }
}

TEST_F(FramePopups, AShortCellsDayListStaysInsideANarrowWindow) {
  PopupFrames calendar(kNarrow, ViewKind::Calendar, crowd_last_cell);
  const AccessEntry* cell =
      calendar.lowest(label_is(last_cell_label(calendar.app)), calendar.region(Region::Central, kNarrow));
  ASSERT_NE(cell, nullptr);
  calendar.click_and_stay(cell->rect.center(), false);
  const std::optional<Rect> popup = calendar.open_popup();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(inside(*popup, Rect::from_min_size({0, 0}, kNarrow)));
  EXPECT_TRUE(calendar.shows_inside(numbered("Late", 1), *popup));
}

// The window's draw lists in the order they are painted, by their windows' names.
std::vector<std::string> painted_windows() {
  std::vector<std::string> names;
  const ImDrawData* data = ImGui::GetDrawData();
  for (int n = 0; data != nullptr && n < data->CmdListsCount; ++n)
    names.emplace_back(data->CmdLists[n]->_OwnerName != nullptr ? data->CmdLists[n]->_OwnerName : "");
  return names;
}

// The most opaque vertex of the named window's draw list (0 to 255).
unsigned most_opaque(std::string_view window) {
  unsigned most = 0;
  const ImDrawData* data = ImGui::GetDrawData();
  for (int n = 0; data != nullptr && n < data->CmdListsCount; ++n) {
    const ImDrawList& list = *data->CmdLists[n];
    if (list._OwnerName == nullptr || std::string_view(list._OwnerName) != window) continue;
    for (const ImDrawVert& vertex : list.VtxBuffer) most = std::max(most, (vertex.col >> IM_COL32_A_SHIFT) & 0xFF);
  }
  return most;
}

TEST_F(FramePopups, ARowsMenuOverTheDetailsPaneIsPaintedAfterItAndOpaque) {
  PopupFrames inbox(kWide, ViewKind::Inbox, [](WorkspaceApp& app) {
    app.details_visible = true;
    app.selected_task = app.model.tasks.back().id;  // not the row whose menu opens
  });
  const Rect pane = inbox.region(Region::Details, kWide);
  // The first row's button: its menu reaches over the pane.
  const AccessEntry* button = nullptr;
  for (const AccessEntry& entry : inbox.app.ui.accessibility.entries())
    if (entry.label == "Task actions" && inside(entry.rect, inbox.region(Region::Central, kWide))) {
      button = &entry;
      break;
    }
  ASSERT_NE(button, nullptr);
  inbox.click_and_stay(button->rect.center(), false);
  const std::optional<Rect> popup = inbox.open_popup();
  ASSERT_TRUE(popup);
  ASSERT_GT(popup->max.x, pane.min.x) << "the menu does not reach over the pane";
  // The pointer on the menu's first item, away from the row: its actions button rests faded.
  const AccessEntry* open = inbox.app.ui.accessibility.find_label("Open");
  ASSERT_NE(open, nullptr);
  inbox.frames.set_mouse({open->rect.center().x, open->rect.center().y, false, false});
  inbox.driver.frames(2);

  const std::vector<std::string> order = painted_windows();
  const auto at = [&](std::string_view prefix) {
    return std::find_if(order.begin(), order.end(), [&](const std::string& name) { return name.starts_with(prefix); });
  };
  ASSERT_NE(at("##panel-details"), order.end());
  ASSERT_NE(at("##popup"), order.end());
  EXPECT_GT(at("##popup") - order.begin(), at("##panel-details") - order.begin());
  EXPECT_EQ(most_opaque(*at("##popup")), 255u) << "the pane shows through the menu";
}

}  // namespace
}  // namespace planner::workspace
