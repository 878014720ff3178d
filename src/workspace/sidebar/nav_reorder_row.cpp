/*
 * Lays out one edit-mode row and reports it as a single response. nav_reorder_row picks the form:
 * with a handle, the handle carries the drag and the control beside it only toggles; without one,
 * the control does both jobs. Visibility travels through `shown`: the caller passes in the current
 * state and compares it afterwards, since nothing here writes to the plan.
 */
#include "workspace/sidebar/nav_reorder_row.h"

#include <algorithm>

#include "model/language.h"
#include "workspace/sidebar/navigation_drag.h"
#include "workspace/theme/shared_palette.h"
#include "workspace/widgets/drag_drop.h"
#include "workspace/widgets/icon_button.h"
#include "workspace/widgets/layers/tooltip.h"
#include "workspace/widgets/row_layout.h"
#include "workspace/widgets/toggle_switch.h"
#include "workspace/widgets/ui.h"

namespace planner::workspace {

namespace {

constexpr float kDotRadius = 1;
constexpr float kDotColumn = 2;
constexpr float kDotRow = 4;

// Two columns of three dots around the handle's middle. In an 18 × 38 handle at the origin the
// centre is (9, 19), so the dots sit at x 7 and 11 and at y 15, 19 and 23.
void paint_grip(Ui& ui, const Rect& handle, bool hot) {
  const Palette palette = read_palette();
  const Color color = hot ? palette.text_secondary : palette.text_faint;
  const Vec2 center = handle.center();
  for (const float dx : {-kDotColumn, kDotColumn})
    for (const float dy : {-kDotRow, 0.0f, kDotRow})
      ui.painter().disc({center.x + dx, center.y + dy}, kDotRadius, color);
}

}  // namespace

// For a row starting at x 40 with spacing 8, the handle spans x 14 to 32. A 34-point row from y
// 100 has its centre at 117, so the taller handle starts at 98, two points above the row.
Rect nav_handle_before(const Rect& row, float item_spacing) {
  return Rect::from_min_size({row.min.x - item_spacing - kNavHandleSize.x, row.center().y - kNavHandleSize.y / 2},
                             kNavHandleSize);
}

std::string nav_visibility_tooltip(std::string_view label, bool shown) {
  return std::string(shown ? bilingual("Скрыть ", "Hide ") : bilingual("Показать ", "Show ")) + std::string(label);
}

void reorder_drag_source(Ui& ui, Response& response, NavigationEntry entry) {
  (void)drag_source(ui, response, NavigationDrag{entry});
}

Response nav_visibility_control(Ui& ui, bool as_switch, std::string_view label, bool& shown, Icon icon,
                                float switch_height) {
  if (as_switch) return labeled_toggle_switch(ui, label, shown, switch_height);
  // The tooltip is built before the flip below, so in the frame of the click it still names the
  // action just taken.
  Response button = icon_button(ui, icon, nav_visibility_tooltip(label, shown), shown, kIconButtonSize);
  if (button.clicked) shown = !shown;
  return button;
}

Response reorder_handle_row(Ui& ui, NavigationEntry entry, bool as_switch, std::string_view label, bool& shown,
                            Icon icon) {
  Response handle = ui.allocate(kNavHandleSize, Sense::Click);
  reorder_drag_source(ui, handle, entry);
  hover_text_tooltip(ui, handle, bilingual("Перетащите, чтобы изменить порядок", "Drag to reorder"));
  // The row takes what is left after the handle and the item spacing.
  same_line(ui);
  const Response control = nav_visibility_control(ui, as_switch, label, shown, icon, kNavHandleRowHeight);
  // Painted last because the grip also lights up when the control is hovered, which is known only
  // once the control has been laid out.
  paint_grip(ui, handle.rect, handle.hovered || control.hovered);
  // The row as one: the handle and the control side by side.
  Response row = control;
  // The union of both rectangles, so that a drop target made from this response covers the handle
  // too. `clicked` stays the control's own: a click on the handle toggles nothing.
  row.rect = {handle.rect.min,
              {std::max(handle.rect.max.x, control.rect.max.x), std::max(handle.rect.max.y, control.rect.max.y)}};
  row.hovered = handle.hovered || control.hovered;
  row.pointer_over = handle.pointer_over || control.pointer_over;
  return row;
}

Response nav_reorder_row(Ui& ui, bool with_handle, bool as_switch, std::string_view label, bool& shown, Icon icon,
                         NavigationEntry entry) {
  if (with_handle) return reorder_handle_row(ui, entry, as_switch, label, shown, icon);
  // The control may flip `shown` before the drag source has seen the response, so the old value is
  // kept for restoring.
  const bool before = shown;
  Response control = nav_visibility_control(ui, as_switch, label, shown, icon);
  reorder_drag_source(ui, control, entry);
  // A press that became a drag is no click: the entry keeps its visibility.
  if (!control.clicked) shown = before;
  return control;
}

}  // namespace planner::workspace
