#pragma once
// A vertical scroll area at most some height that shrinks to its content.

#include <functional>
#include <string_view>

namespace planner::workspace {

class Ui;

// A scroll area the full available width, as high as its content measured the frame before
// (the first frame, `max_height`), but never higher than `max_height`; its content scrolls
// beyond that. `id` names the area among its siblings.
void bounded_scroll_area(Ui& ui, std::string_view id, float max_height, const std::function<void(Ui&)>& body);

// The area's height for content this high: the content's, at most `max_height`; before any
// measurement, `max_height`.
float bounded_scroll_height(float measured_content, float max_height);

}  // namespace planner::workspace
