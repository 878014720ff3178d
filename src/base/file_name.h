#pragma once
// Lexical operations on file names and paths.

#include <string>
#include <string_view>

namespace planner {

// The name without its extension: what precedes the last dot, unless that dot begins the
// name (".hidden" has no extension).
std::string_view file_stem(std::string_view name);
// The name with its extension replaced (or, without one, with `extension` added).
std::string with_extension(std::string_view name, std::string_view extension);
// The last component of a path; empty when the path ends in a separator, ".." or is empty.
std::string_view file_name_of(std::string_view path);
// The directory part of a path; "." when it has none.
std::string parent_or_current(std::string_view path);
// The path with its last component replaced by `name`.
std::string sibling_path(std::string_view path, std::string_view name);
// `base` joined with a relative `name`.
std::string join_path(std::string_view base, std::string_view name);

}  // namespace planner
