/*
 * Keeps widget data in maps keyed by identifier: the counters last one frame, while sizes, popups
 * and flags outlive it. `begin_frame` has to run before widgets ask for identifiers, or numbering
 * would continue from the last frame and a widget would lose its stored data.
 */
#include "workspace/widgets/ui_state.h"

#include <imgui_internal.h>

namespace planner::workspace {

void UiState::begin_frame() {
  counters_.clear();
  accessibility.clear();
  focus_order.begin_frame();
  shown_tooltip_.reset();
  popup_open_at_frame_start = open_popup != 0;
  frame_requested_ = false;
}

WidgetId UiState::next_id(WidgetId parent) {
  // A parent not yet seen starts at 0, so its first two children hash 0 and 1, seeded with the
  // parent.
  const std::uint32_t index = counters_[parent]++;
  const WidgetId id = ImHashData(&index, sizeof index, parent);
  // 0 means "none" in fields such as `open_popup`, so no widget may receive it.
  return id == 0 ? 1 : id;
}

Vec2 UiState::tooltip_size(WidgetId widget) const {
  const auto found = tooltip_sizes_.find(widget);
  return found == tooltip_sizes_.end() ? Vec2{64, 32} : found->second;
}

void UiState::remember_tooltip(WidgetId widget, Rect placed) {
  tooltip_sizes_[widget] = placed.size();
  shown_tooltip_ = placed;
}

bool UiState::flag(WidgetId key) const {
  const auto found = flags_.find(key);
  return found != flags_.end() && found->second;
}

std::optional<Rect> UiState::popup_rect(WidgetId popup) const {
  const auto found = popups_.find(popup);
  if (found == popups_.end()) return std::nullopt;
  return found->second.rect;
}

std::optional<Vec2> UiState::popup_size(WidgetId popup) const {
  const auto found = popups_.find(popup);
  if (found == popups_.end()) return std::nullopt;
  return found->second.asked;
}

void UiState::remember_popup(WidgetId popup, Rect rect, Vec2 asked) { popups_[popup] = {rect, asked}; }

}  // namespace planner::workspace
