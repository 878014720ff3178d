#pragma once
// Any JSON value, kept as read: object members in their order (a repeated key keeps its
// first place and takes the later value).

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "codecs/json/values.h"

namespace planner::json {

struct Value;
using Array = std::vector<Value>;
using Object = std::vector<std::pair<std::string, Value>>;

struct Value {
  std::variant<std::nullptr_t, bool, Number, std::string, Array, Object> data = nullptr;
  bool operator==(const Value&) const = default;
};

template <>
struct Codec<Value> {
  static void write(Writer& w, const Value& value);
  // Containers count against the nesting allowance.
  static ReadStatus read(Reader& r, Value& out);
};

// A value held until the reader that wants it is known (its tag came after it): every
// member is kept as it came, a repeated key as often as it came, so that the record read
// from the held copy refuses it as it would read directly (and a map takes the later value).
// Containers count against the nesting allowance.
ReadStatus read_held_value(Reader& r, Value& out);

}  // namespace planner::json
