/*
 * Applies three process-wide memory settings, with the restart first because heap settings made
 * before it would be lost.
 */
#include "workspace/desktop_heaps.h"

#include "platform/huge_pages.h"
#include "platform/process_memory.h"
#include "profile/owner_frames.h"

namespace planner::workspace {

void set_up_desktop_heaps(char** argv) {
  posix::restart_asking_for_huge_pages(argv);
  posix::limit_heap_arenas(static_cast<int>(kPlanReplyParts) + 1);
  posix::map_allocations_from(1 << 20);
}

}  // namespace planner::workspace
