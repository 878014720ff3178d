#pragma once
// Small JSON pieces that the program assembles itself (diagnostics, help, receipts).

#include <string>
#include <string_view>

namespace planner::cli {

// Appends `text` as a JSON string with the system's escaping.
void append_json_string(std::string& out, std::string_view text);

}  // namespace planner::cli
