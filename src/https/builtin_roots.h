#pragma once
// The public web roots built into the program: Debian's ca-certificates bundle as it was
// when the program was built. They change only with a rebuild; the system's certificate
// store is never read at run time.

#include <string_view>

namespace planner {

// The bundle's PEM text.
std::string_view builtin_root_certificates();

}  // namespace planner
