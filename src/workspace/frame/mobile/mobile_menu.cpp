/*
 * Draws the body of the menu sheet, picking the pin editor or the sections by app.menu.sheet.
 * Clicks change that state through edits.menu(), so moving between the two bodies or closing the
 * sheet is a matter of what the next frame draws. Pin choices are stored in the plan through
 * apply_edit. The sections close the sheet after drawing, by comparing the view with the one
 * before, while the rows outside the navigation list close it themselves.
 */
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
#include "workspace/widgets/button.h"
#include "workspace/widgets/drop_down.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/id_scope.h"
#include "workspace/widgets/label.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/scroll/bounded_scroll_area.h"
#include "workspace/widgets/separator.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kPickerInset = 24;

// A row of the places outside the navigation list; choosing one closes the sheet.
void place_row(WorkspaceEdits& edits, Ui& ui, ViewKind kind) {
  const WorkspaceApp& app = edits.app();
  const View view = kind;
  // Closes the sheet on the click itself: choosing the place already shown leaves app.view equal,
  // and the comparison in mobile_menu_sections would miss it.
  if (navigation_row(edits, ui, view_title(app.model, view), view, false).clicked)
    edits.menu().sheet = MenuSheet::Closed;
}

void mobile_menu_list(WorkspaceEdits& edits, GuiContext& context, Ui& ui) {
  const WorkspaceApp& app = edits.app();
  // While the list is being edited it stands alone, so the places around it cannot be chosen in
  // the middle of an edit.
  if (app.menu.editing) {
    navigation_list(edits, context, ui, true);
    return;
  }
  if (feature_enabled(app.model, AppFeature::Search)) place_row(edits, ui, ViewKind::Search);
  place_row(edits, ui, ViewKind::Settings);
  themed_separator(ui);
  navigation_list(edits, context, ui, true);
  themed_separator(ui);
  if (feature_enabled(app.model, AppFeature::FocusTimer)) place_row(edits, ui, ViewKind::Timer);
  place_row(edits, ui, ViewKind::Archive);
  place_row(edits, ui, ViewKind::Trash);
}

void mobile_menu_actions_row(WorkspaceEdits& edits, Ui& ui) {
  if (add_button(ui, plain_button(bilingual("Настроить нижнюю панель", "Edit bottom bar"))).clicked) {
    // Without this, editing would still be on when Done brings the sections back.
    edits.menu().editing = false;
    edits.menu().sheet = MenuSheet::QuickAccessBar;
  }
  same_line(ui);
  const std::array<float, 1> widths{kIconButtonSize};
  RightToLeftGroup group(ui, widths, 0);
  group.next();
  edit_menu_toggle(edits, ui);
}

void pin_slot(WorkspaceEdits& edits, Ui& ui, std::size_t slot) {
  const WorkspaceApp& app = edits.app();
  const Palette palette = read_palette();
  (void)text_label(
      ui, slot == 0 ? bilingual("Первая кнопка", "First shortcut") : bilingual("Вторая кнопка", "Second shortcut"),
      ui.style().font(TextStyle::Body), palette.text);
  // These are the plan's own pins, not the ones mobile_pins.cpp replaces for the bar, so a pin
  // whose feature is hidden still appears here as the slot's choice.
  const auto pins = app.model.navigation_order.effective_mobile_pins();
  NavigationItem chosen = slot == 0 ? pins.first : pins.second;
  const PickerEntries<NavigationItem> entries = bottom_bar_entries(app.model);
  // Stays false unless the list is drawn and reports a choice; `chosen` then holds the new item.
  bool changed = false;
  // Both slots use the same drop-down id, "mobile-pin"; the slot number keeps the two apart.
  const IdScope scope(slot);
  (void)drop_down(ui, "mobile-pin", view_title(app.model, navigation_item_view(chosen)),
                  std::max(ui.available_width() - kPickerInset, 1.0f),
                  [&](Ui& list) { changed = picker_list(list, entries, chosen); });
  // Choosing the other slot's item swaps the two.
  if (!changed) return;
  (void)edits.apply_edit(
      [&](PlanEdit& edit) {
        // A pin that is the slot's already changes nothing.
        NavigationOrder order = edit.plan().navigation_order;
        // Tried on a copy, so that edit.write() is reached only when the pins really differ. With
        // Board and Calendar stored, choosing Calendar for slot 0 gives Calendar and Board.
        if (!order.set_mobile_pin(slot, chosen)) return EditResult::Unchanged;
        edit.write().navigation_order = std::move(order);
        return EditResult::Changed;
      },
      device_setting());
}

}  // namespace

void show_mobile_menu(WorkspaceEdits& edits, GuiContext& context, Ui& ui, Vec2 /*content_size*/) {
  const WorkspaceApp& app = edits.app();
  if (app.menu.sheet == MenuSheet::QuickAccessBar)
    mobile_menu_pin_editor(edits, ui);
  else
    mobile_menu_sections(edits, context, ui);
}

void mobile_menu_sections(WorkspaceEdits& edits, GuiContext& context, Ui& ui) {
  const WorkspaceApp& app = edits.app();
  mobile_menu_actions_row(edits, ui);
  // A copy, not a reference: the rows drawn below may change app.view, and a reference would then
  // compare equal to itself.
  const View before = app.view;
  bounded_scroll_area(ui, "mobile-menu-list", std::max(ui.available_height(), 1.0f),
                      [&](Ui& area) { mobile_menu_list(edits, context, area); });
  // Opening a name dialog leaves the view as it was, so it is tested separately. Collapsing a
  // section changes neither, and the sheet stays open.
  if (!(app.view == before) || app.name_dialog) edits.menu().sheet = MenuSheet::Closed;
}

void mobile_menu_pin_editor(WorkspaceEdits& edits, Ui& ui) {
  // The height is kept to at least 1 point, so the area has a positive size even when the sheet
  // has no room left.
  bounded_scroll_area(ui, "mobile-pin-editor", std::max(ui.available_height(), 1.0f), [&](Ui& area) {
    pin_slot(edits, area, 0);
    pin_slot(edits, area, 1);
    // Each choice is stored as soon as it is made, so Done has nothing to save and only returns to
    // the sections.
    if (add_button(area, plain_button(bilingual("Готово", "Done"))).clicked) edits.menu().sheet = MenuSheet::Sections;
  });
}

}  // namespace planner::workspace
