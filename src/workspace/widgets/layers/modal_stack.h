#pragma once
// Which modals the window drew, in drawing order, this frame and the one before: the last
// drawn is the top modal.

#include <vector>

#include "workspace/widgets/response.h"

namespace planner::workspace {

class ModalStack {
 public:
  // Registers a modal drawn in the toolkit frame `frame`. Returns whether it is the top
  // modal: the last one drawn in the frame before, or one that was not drawn then (just
  // opened, so drawn above those that were).
  bool enter(WidgetId modal, int frame);
  // The modals of the frame before, in drawing order.
  const std::vector<WidgetId>& previous() const { return previous_; }

 private:
  int frame_ = -1;
  std::vector<WidgetId> previous_;
  std::vector<WidgetId> current_;
};

}  // namespace planner::workspace
