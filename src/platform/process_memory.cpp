/*
 * Tunes the C library's allocator for the whole process through mallopt and malloc_trim, ignoring
 * their results.
 */
#include "platform/process_memory.h"

#include <malloc.h>

namespace planner::posix {

void limit_heap_arenas(int arenas) { (void)mallopt(M_ARENA_MAX, arenas); }

void map_allocations_from(int bytes) { (void)mallopt(M_MMAP_THRESHOLD, bytes); }

void return_free_heap_memory() { (void)malloc_trim(0); }

}  // namespace planner::posix
