/*
 * Saves a copy of the style on entry and writes it back on exit, to the toolkit as well. Scopes on
 * the same style must end in reverse order of creation, as nested blocks do.
 */
#include "workspace/widgets/style_scope.h"

#include <imgui.h>

#include "workspace/widgets/ui_state.h"

namespace planner::workspace {

// `saved_` is copied through the `style_` reference, which works because `style_` is declared, and
// so initialised, first.
StyleScope::StyleScope(UiState& state) : style_(state.styles.variant(state.styles.preference)), saved_(style_) {}

StyleScope::~StyleScope() {
  style_ = saved_;
  copy_to_toolkit(style_, ImGui::GetStyle());
}

void StyleScope::set_item_spacing(Vec2 spacing) {
  style_.spacing.item_spacing = spacing;
  copy_to_toolkit(style_, ImGui::GetStyle());
}

void StyleScope::set_interact_min_height(float height) {
  style_.spacing.interact_min_height = height;
  copy_to_toolkit(style_, ImGui::GetStyle());
}

}  // namespace planner::workspace
