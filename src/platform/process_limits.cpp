/*
 * Raises four inherited soft limits to their hard limits, one by one, so that a failure with one
 * leaves the others unaffected.
 */
#include "platform/process_limits.h"

#include <sys/resource.h>

namespace planner::posix {

namespace {
using Resource = decltype(RLIMIT_NOFILE);

void raise_soft_limit(Resource resource) {
  rlimit limit{};
  // An equal pair is already at its ceiling.
  if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == limit.rlim_max) return;
  limit.rlim_cur = limit.rlim_max;
  (void)::setrlimit(resource, &limit);
}
}  // namespace

void raise_soft_limits_to_hard() {
  raise_soft_limit(RLIMIT_NOFILE);
  raise_soft_limit(RLIMIT_FSIZE);
  raise_soft_limit(RLIMIT_AS);
  raise_soft_limit(RLIMIT_DATA);
}

}  // namespace planner::posix
