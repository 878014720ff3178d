#include <string>
#include <vector>

#include "cli/startup.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  return planner::cli::cli_main(args);
}
