#include "platform/shared_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>

namespace planner::posix {

namespace {

std::string loader_reason() {
  const char* reason = ::dlerror();
  return reason != nullptr ? std::string(reason) : std::string("unknown loader error");
}

}  // namespace

Result<void*, IoError> load_module_function(const std::string& path, const std::string& symbol) {
  if (path.empty() || path.front() != '/') {
    return err(IoError(IoErrorKind::InvalidInput, "module path is not absolute: " + path));
  }
  // The loader's own message does not say whether the file exists; ask first so that a
  // missing module is told apart from a broken one.
  if (::access(path.c_str(), F_OK) != 0) return err(IoError::from_os(errno, "cannot open module " + path + ": "));
  // Never unloaded, so that the function stays valid after this reference is closed; a
  // second load of the same module only finds the one already mapped.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (handle == nullptr) return err(IoError(IoErrorKind::InvalidData, loader_reason()));
  ::dlerror();
  void* function = ::dlsym(handle, symbol.c_str());
  std::string reason = function == nullptr ? loader_reason() : std::string();
  ::dlclose(handle);
  if (function == nullptr)
    return err(IoError(IoErrorKind::NotFound, "module " + path + " has no " + symbol + ": " + reason));
  return function;
}

}  // namespace planner::posix
