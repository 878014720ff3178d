/*
 * Splits and joins paths purely as text, with '/' as the separator and without consulting the file
 * system. Returned string_views point into the argument's characters, which must outlive them.
 */
#include "base/file_name.h"

namespace planner {

// Only the last dot counts: "a.tar.gz" gives "a.tar".
std::string_view file_stem(std::string_view name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return name;
  return name.substr(0, dot);
}

std::string with_extension(std::string_view name, std::string_view extension) {
  return std::string(file_stem(name)) + "." + std::string(extension);
}

std::string_view file_name_of(std::string_view path) {
  std::size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (name == "." || name == "..") return {};
  return name;
}

std::string parent_or_current(std::string_view path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  // For "/a" the text before the slash is empty, so the root needs its own case.
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string sibling_path(std::string_view path, std::string_view name) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return std::string(name);
  return std::string(path.substr(0, slash + 1)) + std::string(name);
}

std::string join_path(std::string_view base, std::string_view name) {
  // Without this, an empty base would turn a relative name into an absolute one.
  if (base.empty()) return std::string(name);
  if (base.back() == '/') return std::string(base) + std::string(name);
  return std::string(base) + "/" + std::string(name);
}

}  // namespace planner
