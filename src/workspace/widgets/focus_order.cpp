/*
 * Collects the focusable widgets of the frame being laid out while answering questions from the
 * complete list of the frame before. `begin_frame` has to run ahead of a frame's layout, since it
 * swaps the two lists. The layer entered last in one frame limits where `step` can go in the next.
 */
#include "workspace/widgets/focus_order.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace planner::workspace {

void FocusOrder::begin_frame() {
  previous_ = std::exchange(current_, {});
  added_.clear();
  // A frame that entered no layer leaves 0 here, so a closed popup hands the keyboard back to the
  // window without a call of its own.
  keyboard_layer_ = std::exchange(last_entered_, 0);
  // A layer left open by a frame cut short holds nothing over.
  layers_.clear();
  moving_to = 0;
  activated = 0;
}

void FocusOrder::enter_layer(WidgetId layer) {
  layers_.push_back(layer);
  last_entered_ = layer;
}

void FocusOrder::leave_layer() {
  if (!layers_.empty()) layers_.pop_back();
}

void FocusOrder::add(WidgetId id, FocusKind kind) {
  if (id == 0) return;
  if (added_.insert(id).second) current_.push_back(FocusStop{id, kind, current_layer()});
}

std::optional<FocusStop> FocusOrder::stop_of(WidgetId id) const {
  const auto found = std::find_if(previous_.begin(), previous_.end(), [&](const FocusStop& s) { return s.id == id; });
  if (found == previous_.end()) return std::nullopt;
  return *found;
}

std::optional<FocusStop> FocusOrder::step(WidgetId from, bool backward) const {
  std::vector<FocusStop> layer;
  std::copy_if(previous_.begin(), previous_.end(), std::back_inserter(layer),
               [&](const FocusStop& s) { return s.layer == keyboard_layer_; });
  if (layer.empty()) return std::nullopt;
  const auto at = std::find_if(layer.begin(), layer.end(), [&](const FocusStop& s) { return s.id == from; });
  if (at == layer.end()) return backward ? layer.back() : layer.front();
  const auto index = static_cast<std::size_t>(at - layer.begin());
  const std::size_t count = layer.size();
  // With three stops, backward from index 0 gives (0 + 3 - 1) % 3 = 2; adding the count first
  // keeps the unsigned index from wrapping below zero.
  return layer[backward ? (index + count - 1) % count : (index + 1) % count];
}

}  // namespace planner::workspace
