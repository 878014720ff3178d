#pragma once
// Readers of single argument values. Each gives the typed value or the refusal message that
// follows "invalid value '…' for '…': " in the parser's error.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/result.h"
#include "cli/args/cli.h"

namespace planner::cli {

// A task identifier in canonical decimal form, 1..18446744073709551615; yields the text.
Result<std::string, std::string> parse_task_id_arg(std::string_view raw);
// A calendar date written exactly "YYYY-MM-DD" (years 0000..9999).
Result<Date, std::string> parse_date_arg(std::string_view raw);
// A title: Unicode white space trimmed at both ends, never empty.
Result<std::string, std::string> parse_title_arg(std::string_view raw);
// Minutes 1..4294967295, read as a signed 64-bit number (optional sign).
Result<std::uint32_t, std::string> parse_estimate_arg(std::string_view raw);
// An unsigned 64-bit pair index (optional '+').
Result<std::uint64_t, std::string> parse_index_arg(std::string_view raw);
// "local" or "server", case-sensitive; absent otherwise (the caller lists the possible values).
std::optional<SideChoice> parse_side_arg(std::string_view raw);

// The names of the side values, in order.
inline constexpr std::string_view kSideNames[] = {"local", "server"};

}  // namespace planner::cli

#include "cli/args/command_spec.h"

namespace planner::cli {

// The value parsers in the form the command tables take.
Result<ArgValue, ValueRefusal> task_id_value(std::string_view raw);
Result<ArgValue, ValueRefusal> date_value(std::string_view raw);
Result<ArgValue, ValueRefusal> title_value(std::string_view raw);
Result<ArgValue, ValueRefusal> estimate_value(std::string_view raw);
Result<ArgValue, ValueRefusal> index_value(std::string_view raw);
Result<ArgValue, ValueRefusal> side_value(std::string_view raw);

}  // namespace planner::cli
