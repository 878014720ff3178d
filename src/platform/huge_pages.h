#pragma once
// Large heap blocks in transparent huge pages.

#include <optional>
#include <string>
#include <string_view>

namespace planner::posix {

// The C library's settings (GLIBC_TUNABLES) to start this program with so that its heaps
// back large blocks with huge pages, given the settings it has now and the system's
// transparent huge page mode (the text of /sys/kernel/mm/transparent_hugepage/enabled,
// which marks the mode in force as "[madvise]" and so on). Absent when there is nothing to
// ask: the system gives huge pages to all memory or to none, or the settings already say
// how the heaps use them.
std::optional<std::string> settings_asking_for_huge_pages(const std::optional<std::string>& settings,
                                                          std::string_view system_mode);

// Starts this program again, once and in this same process, with those settings. Where
// huge pages go only to memory that asks for them, a block of several megabytes otherwise
// costs one page fault for every 4 KiB of it, each time a plan of that size is built. Returns
// when there is nothing to ask or the program cannot be started again; it then runs on with
// the pages it has. Call it first in main, before any thread starts or file opens.
void restart_asking_for_huge_pages(char** argv);

}  // namespace planner::posix
