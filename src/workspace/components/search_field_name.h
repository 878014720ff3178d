#pragma once
// The one search field of the window has one name wherever it is drawn (the sidebar, or
// above the Search view), so that a focus request made anywhere lands on it.

#include <string_view>

namespace planner::workspace {

inline constexpr std::string_view kSearchFieldName = "search-field";

}  // namespace planner::workspace
