/*
 * Copies argv, program name included, and exits with cli_main's result.
 */
#include <string>
#include <vector>

#include "bin/cli/startup.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  return planner::cli::cli_main(args);
}
