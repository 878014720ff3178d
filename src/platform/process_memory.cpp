#include "platform/process_memory.h"

#include <malloc.h>

namespace planner::posix {

void limit_heap_arenas(int arenas) { (void)mallopt(M_ARENA_MAX, arenas); }

}  // namespace planner::posix
