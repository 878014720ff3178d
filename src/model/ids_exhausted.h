#pragma once

namespace planner {

// The one error of identifier allocation. Every operation that creates a record can
// return it, and then leaves the plan exactly as it was.
struct IdsExhausted {
  bool operator==(const IdsExhausted&) const = default;
};

// "No more IDs are available in this plan." in the current language.
const char* ids_exhausted_text();

}  // namespace planner
