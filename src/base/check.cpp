/*
 * Reports a broken invariant on stderr, then aborts, so no destructors or exit handlers run.
 */
#include "base/check.h"

#include <cstdio>
#include <cstdlib>

namespace planner {

void check_failed(const char* condition, const char* message, const char* file, int line) {
  std::fprintf(stderr, "internal error: %s (%s) at %s:%d\n", message, condition, file, line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace planner
