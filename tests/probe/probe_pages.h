#pragma once
// The test pages of ferrowin_probe: each draws a set of widgets in every state worth
// looking at, in place of the application. A page is a file under pages/ and one line in
// probe_pages.cpp.

#include <span>
#include <string_view>

#include "model/interface_settings.h"
#include "workspace/native/gui_context.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace::probe {

// What a page may read besides the window: the theme in force (FERROWIN_APPEARANCE).
struct PageContext {
  Appearance appearance = Appearance::Nord;
  Accent accent = Accent::Theme;
  // The window's context of the frame being drawn (for modals and key events).
  GuiContext* gui = nullptr;
};

struct ProbePage {
  std::string_view name;
  void (*show)(Ui& ui, const PageContext& page);
};

std::span<const ProbePage> probe_pages();
// The page of the name, or null.
const ProbePage* find_probe_page(std::string_view name);

void show_icons_page(Ui& ui, const PageContext& page);
void show_swatches_page(Ui& ui, const PageContext& page);
void show_widgets_page(Ui& ui, const PageContext& page);
void show_modal_page(Ui& ui, const PageContext& page);
void show_calendar_month_page(Ui& ui, const PageContext& page);
void show_calendar_week_page(Ui& ui, const PageContext& page);
void show_calendar_day_page(Ui& ui, const PageContext& page);
void show_sync_page(Ui& ui, const PageContext& page);

}  // namespace planner::workspace::probe
