#include <cstdio>
#include <string>
#include <vector>

#include "platform/process_memory.h"
#include "platform/unix_socket.h"
#include "profile/owner_frames.h"
#include "workspace/program_entry.h"

int main(int argc, char** argv) {
  // A peer that goes away mid-write is an error value, never a signal.
  planner::posix::ignore_sigpipe();
  // The plans a read job decodes (in parts, on threads of their own) are freed by other
  // threads: with a heap for each part and one for the window, the next read reuses that
  // memory instead of growing heaps of its own, and the parts do not wait on one heap.
  planner::posix::limit_heap_arenas(static_cast<int>(planner::kPlanReplyParts) + 1);
  // A plan's large blocks (its task list, a reply's bytes, a view's rows) go back to the
  // system when freed: kept in the heaps they would add up across those heaps.
  planner::posix::map_allocations_from(1 << 20);
  const std::vector<std::string> arguments(argv, argv + argc);
  auto outcome = planner::workspace::desktop_main(arguments);
  if (outcome.ok()) return 0;
  std::fprintf(stderr, "Error: %s\n", outcome.error().diagnostic().c_str());
  return 1;
}
