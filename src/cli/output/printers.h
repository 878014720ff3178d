#pragma once
// Printing the owner's answers and errors; each printer gives the exit status of what it
// printed (0, or 1 after a diagnostic).

#include <string>
#include <string_view>

#include "commands/command.h"
#include "commands/query.h"
#include "protocol/local_error.h"

namespace planner::cli {

// A query's result on standard output; 1 after an `output_error` when it could not be written.
int print_query_result(bool json, const QueryResult& result);
// A committed change's result on standard output; when it cannot be written, 1 after a
// `committed_output_error` that names the task, never a plain output error.
int print_command_result(bool json, const CommandResult& result);
// The diagnostic of an owner or client error; always 1.
int print_local_error(bool json, const LocalError& error);

// The diagnostic code of a LocalError (a Command error takes its CommandError's code).
const char* local_error_code(const LocalError& error);
// The message that tells how to find a saved change whose result could not be printed.
std::string committed_output_message(std::string_view task_id, std::string_view io_error);

}  // namespace planner::cli
