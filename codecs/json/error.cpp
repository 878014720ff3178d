#include "codecs/json/error.h"

namespace planner::json {

ErrorCategory category_of(std::string_view message) {
  static constexpr std::string_view kSyntax[] = {
      "expected `:`",
      "expected `,` or `]`",
      "expected `,` or `}`",
      "expected ident",
      "expected value",
      "expected `\"`",
      "invalid escape",
      "invalid number",
      "number out of range",
      "invalid unicode code point",
      "control character (\\u0000-\\u001F) found while parsing a string",
      "key must be a string",
      "invalid value: expected key to be a number in quotes",
      "lone leading surrogate in hex escape",
      "trailing comma",
      "trailing characters",
      "unexpected end of hex escape",
      "recursion limit exceeded",
  };
  if (message.starts_with("EOF while parsing")) return ErrorCategory::eof;
  for (std::string_view syntax : kSyntax)
    if (message == syntax) return ErrorCategory::syntax;
  return ErrorCategory::data;
}

std::string ReadError::display() const {
  return message + " at line " + std::to_string(position.line) + " column " + std::to_string(position.column);
}

}  // namespace planner::json
