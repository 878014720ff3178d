#include "workspace/frame/mobile/mobile_menu.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/language.h"
#include "model/navigation/features.h"
#include "workspace/app/workspace_app.h"
#include "workspace/components/navigation_row.h"
#include "workspace/components/picker_lists.h"
#include "workspace/components/plan_edit.h"
#include "workspace/components/workspace_edits.h"
#include "workspace/planning/navigation_item_view.h"
#include "workspace/planning/view_title.h"
#include "workspace/sidebar/sidebar.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/bounded_scroll_area.h"
#include "workspace/widgets/button.h"
#include "workspace/widgets/drop_down.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/id_scope.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/separator.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kPickerInset = 24;

// A row of the places outside the navigation list; choosing one closes the sheet.
void place_row(WorkspaceApp& app, Ui& ui, ViewKind kind) {
  WorkspaceEdits edits(app);
  const View view = kind;
  if (navigation_row(edits, ui, view_title(app.model, view), view, false).clicked) app.menu.sheet = MenuSheet::Closed;
}

void mobile_menu_list(WorkspaceApp& app, GuiContext& context, Ui& ui) {
  WorkspaceEdits edits(app);
  if (app.menu.editing) {
    navigation_list(edits, context, ui, true);
    return;
  }
  if (feature_enabled(app.model, AppFeature::Search)) place_row(app, ui, ViewKind::Search);
  place_row(app, ui, ViewKind::Settings);
  themed_separator(ui);
  navigation_list(edits, context, ui, true);
  themed_separator(ui);
  if (feature_enabled(app.model, AppFeature::FocusTimer)) place_row(app, ui, ViewKind::Timer);
  place_row(app, ui, ViewKind::Archive);
  place_row(app, ui, ViewKind::Trash);
}

void mobile_menu_actions_row(WorkspaceApp& app, Ui& ui) {
  WorkspaceEdits edits(app);
  if (add_button(ui, plain_button(bilingual("Настроить нижнюю панель", "Edit bottom bar"))).clicked) {
    app.menu.editing = false;
    app.menu.sheet = MenuSheet::QuickAccessBar;
  }
  same_line(ui);
  const std::array<float, 1> widths{kIconButtonSize};
  RightToLeftGroup group(ui, widths, 0);
  group.next();
  edit_menu_toggle(edits, ui);
}

void pin_slot(WorkspaceApp& app, Ui& ui, std::size_t slot) {
  const Palette palette = read_palette();
  (void)text_label(
      ui, slot == 0 ? bilingual("Первая кнопка", "First shortcut") : bilingual("Вторая кнопка", "Second shortcut"),
      ui.style().font(TextStyle::Body), palette.text);
  const auto pins = app.model.navigation_order.effective_mobile_pins();
  NavigationItem chosen = slot == 0 ? pins.first : pins.second;
  const PickerEntries<NavigationItem> entries = bottom_bar_entries(app.model);
  bool changed = false;
  const IdScope scope(slot);
  (void)drop_down(ui, "mobile-pin", view_title(app.model, navigation_item_view(chosen)),
                  std::max(ui.available_width() - kPickerInset, 1.0f),
                  [&](Ui& list) { changed = picker_list(list, entries, chosen); });
  // Choosing the other slot's item swaps the two.
  if (!changed) return;
  (void)apply_edit(
      app,
      [&](PlanEdit& edit) {
        // A pin that is the slot's already changes nothing.
        NavigationOrder order = edit.plan().navigation_order;
        if (!order.set_mobile_pin(slot, chosen)) return EditResult::Unchanged;
        edit.write().navigation_order = std::move(order);
        return EditResult::Changed;
      },
      device_setting());
}

}  // namespace

void show_mobile_menu(WorkspaceApp& app, GuiContext& context, Ui& ui, Vec2 /*content_size*/) {
  if (app.menu.sheet == MenuSheet::QuickAccessBar)
    mobile_menu_pin_editor(app, ui);
  else
    mobile_menu_sections(app, context, ui);
}

void mobile_menu_sections(WorkspaceApp& app, GuiContext& context, Ui& ui) {
  mobile_menu_actions_row(app, ui);
  const View before = app.view;
  bounded_scroll_area(ui, "mobile-menu-list", std::max(ui.available_height(), 1.0f),
                      [&](Ui& area) { mobile_menu_list(app, context, area); });
  if (!(app.view == before) || app.name_dialog) app.menu.sheet = MenuSheet::Closed;
}

void mobile_menu_pin_editor(WorkspaceApp& app, Ui& ui) {
  bounded_scroll_area(ui, "mobile-pin-editor", std::max(ui.available_height(), 1.0f), [&](Ui& area) {
    pin_slot(app, area, 0);
    pin_slot(app, area, 1);
    if (add_button(area, plain_button(bilingual("Готово", "Done"))).clicked) app.menu.sheet = MenuSheet::Sections;
  });
}

}  // namespace planner::workspace
