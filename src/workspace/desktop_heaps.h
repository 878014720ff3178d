#pragma once
// How the desktop program's heaps are set up, first in main, before any thread starts.

namespace planner::workspace {

// The plans a read job decodes (in parts, on threads of their own) are freed by other
// threads: with a heap for each part and one for the window, the next read reuses that
// memory instead of growing heaps of its own, and the parts do not wait on one heap. A
// plan's large blocks (its task list, a reply's bytes, a view's rows) go back to the system
// when freed: kept in the heaps they would add up across those heaps. Those blocks are
// backed by huge pages where the system has them for memory that asks: at 100,000 tasks
// their page faults otherwise cost more than building what they hold. That may start the
// program again, with the same arguments (`argv` as main has it).
void set_up_desktop_heaps(char** argv);

}  // namespace planner::workspace
