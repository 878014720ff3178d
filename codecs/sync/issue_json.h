#pragma once
// Synchronisation problems and the user's choice for a conflict pair in JSON.

#include "codecs/json/enum_form.h"
#include "codecs/json/value.h"
#include "codecs/json/values.h"
#include "records/issue.h"
#include "records/resolution.h"

namespace planner::json {

// `Local` or `Server`, as a string or as a one-member object holding null.
template <>
struct EnumNames<Resolution> {
  static constexpr std::string_view names[] = {kResolutionNames[0], kResolutionNames[1]};
};

// A kind without content is its name as a string; `Http` is {"Http": status}. Read from the
// name string or a one-member object (null for a kind without content, a u16 for `Http`).
template <>
struct Codec<Issue> {
  static void write(Writer& w, const Issue& value);
  static ReadStatus read(Reader& r, Issue& out);
};

}  // namespace planner::json

namespace planner::sync_json {

// Reads an issue from a value that was buffered whole: a name string, or an object with a
// single member naming the kind. The error message for anything else: "invalid type: ...,
// expected string or map", "invalid value: map, expected map with a single key", the
// unknown-variant error listing the nine kinds, "invalid type: unit variant, expected newtype
// variant" for `Http` as a bare name, or the content's own type error.
Result<Issue, std::string> issue_from_buffered(const json::Value& value);

}  // namespace planner::sync_json
