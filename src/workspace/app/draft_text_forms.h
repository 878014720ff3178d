#pragma once
// How the editor writes and reads dates and times: dates as "%d.%m.%Y" (05.03.2025), also
// read as "%Y-%m-%d" (the plan file's form), times as "%H:%M". Texts are trimmed of
// Unicode white space before reading; a blank text means not set.

#include <optional>
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/result.h"
#include "workspace/app/draft_problem.h"

namespace planner::workspace {

// "%d.%m.%Y"; a year outside 0..9999 carries its sign and at least four digits.
std::string format_draft_date(Date date);

// The date a text stands for, trying "%d.%m.%Y", then "%Y-%m-%d"; absent when neither reads.
std::optional<Date> read_draft_date(std::string_view text);

// No date for a blank text, the date for a text that reads, BadDate otherwise.
Result<std::optional<Date>, DraftError> parse_draft_date(std::string_view text);

// What a date field shows once it loses the focus: a text that reads, in the "%d.%m.%Y"
// form (2025-03-05 becomes 05.03.2025); any other text exactly as typed.
std::string canonical_date_text(std::string_view text);

// The time a text stands for ("%H:%M", one or two digits a field); absent otherwise.
std::optional<TimeOfDay> read_draft_time(std::string_view text);

}  // namespace planner::workspace
