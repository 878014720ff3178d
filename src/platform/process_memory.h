#pragma once
// The heaps of this process.

namespace planner::posix {

// Caps the number of heaps that threads allocate from. Threads that build values for
// another thread (a read job's plan) otherwise leave their memory in heaps of their own,
// where the thread that frees it cannot reuse it.
void limit_heap_arenas(int arenas);

// Gives every allocation of at least `bytes` its own mapping, returned to the system when it
// is freed, whatever was freed before (the heaps otherwise raise that size as large blocks
// are freed, and then keep them).
void map_allocations_from(int bytes);

// Gives the heaps' free memory back to the system, as far as it lies in whole pages.
void return_free_heap_memory();

}  // namespace planner::posix
