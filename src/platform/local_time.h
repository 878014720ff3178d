#pragma once
// The wall clock in the local time zone (TZ honoured).

#include "base/date.h"

namespace planner {

// The current local date and time. A local time out of range is a broken invariant.
DateTime local_now();
// Today's date in the local time zone.
Date local_today();

}  // namespace planner
