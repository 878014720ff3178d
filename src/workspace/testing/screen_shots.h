#pragma once
// What the screen tests share about their shots: the date the fixture is built around and
// the folder where the captures are left for a person to look at.

#include <string>

namespace planner::workspace::testing {

// Today's local date as "YYYY-MM-DD".
std::string today_text();

// The path of a capture named `name` in the build's screen-test-output folder (created).
std::string screen_artifact(const std::string& name);

}  // namespace planner::workspace::testing
