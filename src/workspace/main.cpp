#include <cstdio>
#include <string>
#include <vector>

#include "platform/unix_socket.h"
#include "workspace/desktop_heaps.h"
#include "workspace/program_entry.h"

int main(int argc, char** argv) {
  planner::workspace::set_up_desktop_heaps(argv);
  // A peer that goes away mid-write is an error value, never a signal.
  planner::posix::ignore_sigpipe();
  const std::vector<std::string> arguments(argv, argv + argc);
  auto outcome = planner::workspace::desktop_main(arguments);
  if (outcome.ok()) return 0;
  std::fprintf(stderr, "Error: %s\n", outcome.error().diagnostic().c_str());
  return 1;
}
