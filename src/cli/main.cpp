/*
 * Passes the arguments to cli_process_main and exits with its result.
 */
#include <span>

#include "cli/startup.h"

int main(int argc, char** argv) {
  return planner::cli::cli_process_main(std::span<char* const>(argv, static_cast<std::size_t>(argc)));
}
