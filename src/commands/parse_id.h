#pragma once
// Record identifiers as the command interface carries them: decimal text.

#include <string>
#include <string_view>

#include "base/result.h"
#include "commands/command_error.h"
#include "model/record_id.h"

namespace planner {

// The identifier written in `text`: digits only, no sign, no leading zero, at least 1 and
// at most 2^64-1. InvalidId otherwise (empty text included).
Result<RecordId, CommandError> parse_id(std::string_view text);

// The identifier in decimal, as parse_id reads it back.
std::string id_text(RecordId id);

}  // namespace planner
