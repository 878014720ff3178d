#pragma once
// What a text field puts on the system's clipboard of the text a user copies or cuts.

#include <string>
#include <string_view>

namespace planner::workspace {

// The clipboard takes UTF-8 ending at its first NUL: the copied text up to its first NUL,
// with each sequence that is not UTF-8 as U+FFFD.
std::string clipboard_text(std::string_view copied);

}  // namespace planner::workspace
