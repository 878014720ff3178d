#pragma once
// Finds a scroll area the last frame drew, by its name, so that a test can see its bars and
// its inner rectangle.

#include <imgui.h>
#include <imgui_internal.h>

#include <string_view>

namespace planner::workspace::testing {

// The last child window drawn whose name holds `name` (a scroll area's window); null when
// there is none.
const ImGuiWindow* drawn_scroll_area(std::string_view name);

}  // namespace planner::workspace::testing
