#include "workspace/widgets/layers/modal_stack.h"

#include <algorithm>

namespace planner::workspace {

bool ModalStack::enter(WidgetId modal, int frame) {
  if (frame != frame_) {
    // A frame without modals in between leaves nothing to compare with.
    previous_ = frame == frame_ + 1 ? std::move(current_) : std::vector<WidgetId>{};
    current_.clear();
    frame_ = frame;
  }
  current_.push_back(modal);
  const bool was_drawn = std::find(previous_.begin(), previous_.end(), modal) != previous_.end();
  return !was_drawn || previous_.back() == modal;
}

}  // namespace planner::workspace
