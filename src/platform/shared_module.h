#pragma once
// Code loaded at run time: a shared module of our own, opened by absolute path only when a
// feature needs it, so that processes that never use the feature never map its libraries.

#include <string>

#include "base/result.h"
#include "platform/io_error.h"

namespace planner::posix {

// Opens the module at `path` (absolute; no search of library paths) with every symbol bound
// at once, and gives the address of its function `symbol`. The module stays loaded for the
// life of the process. Errors: NotFound when the module or the symbol is missing, InvalidData
// when the file is no loadable module; the text holds the loader's reason.
Result<void*, IoError> load_module_function(const std::string& path, const std::string& symbol);

}  // namespace planner::posix
