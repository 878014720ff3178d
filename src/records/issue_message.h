#pragma once

#include <string>

#include "records/issue.h"

namespace planner {

// The user-facing text of a synchronisation problem in the language the process-wide flag
// picks at the moment of the call.
std::string issue_message(const Issue& issue);

}  // namespace planner
