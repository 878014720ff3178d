#pragma once
// The streaming JSON reader: strict grammar, UTF-8 strings, a nesting allowance, and errors
// positioned at the last byte taken from the source. Typed readers (values.h, record.h,
// enum_form.h) are built on the primitives here.
//
// Position rule: a byte the reader has looked at counts as taken, consumed or not. So an
// error found on a look-ahead byte (the byte after a number, the byte after whitespace) is
// positioned at that byte; at the end of the input, at the last byte of the source.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "codecs/json/error.h"
#include "codecs/json/source.h"
#include "codecs/json/string_bytes.h"

namespace planner::json {

template <typename T>
using ReadResult = Result<T, ReadError>;
using ReadStatus = Status<ReadError>;

inline ReadStatus ok_status() { return Unit{}; }

// Containers a document may open at once: opening one while the allowance stands at 1 fails
// with "recursion limit exceeded", so at most 127 are open at once.
inline constexpr int kNestingAllowance = 128;

// A JSON number as read: a whole number that fits 64 bits (unsigned, or negative signed),
// else a floating-point number.
struct Number {
  enum class Kind { unsigned_integer, negative_integer, floating };
  Kind kind = Kind::unsigned_integer;
  std::uint64_t u = 0;
  std::int64_t i = 0;
  double f = 0;
  bool operator==(const Number&) const = default;
};

// How a value that does not fit is described in "invalid type" and "invalid value" errors:
// "integer `5`", "floating point `1.0`", "boolean `true`", "null", "string \"x\"", ...
std::string describe_number(const Number& number);
// The number in the shortest form that reads back as itself, with at least one decimal ("1.0").
std::string float_text(double value);
// The text between quotation marks, escaped for display.
std::string quoted_for_display(std::string_view text);
// "invalid type: FOUND, expected EXPECTED"
std::string invalid_type_message(std::string_view found, std::string_view expected);
// "invalid value: FOUND, expected EXPECTED"
std::string invalid_value_message(std::string_view found, std::string_view expected);
// "invalid length N, expected EXPECTED"
std::string invalid_length_message(std::uint64_t length, std::string_view expected);

class Reader {
 public:
  explicit Reader(ByteSource& source, int allowance = kNestingAllowance);
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  // --- Looking ahead ---

  // Skips whitespace and looks at the next byte without consuming it; -1 at the end of the
  // input (an input/output failure also reads as the end; errors made then carry its text).
  int peek_token() {
    // Compact documents have no whitespace between tokens: a byte above the space is the token.
    if (cur_ != end_ && static_cast<unsigned char>(*cur_) > ' ') {
      peeked_ = true;
      return static_cast<unsigned char>(*cur_);
    }
    return peek_token_after_space();
  }
  // Consumes the byte peek_token() returned.
  void bump() {
    ++cur_;
    peeked_ = false;
  }

  // --- Scalars ---

  // `true` or `false`; else the invalid-type error expecting "a boolean".
  ReadResult<bool> read_bool() {
    // Each ident on its own, so that its length is known where it is compared.
    const int c = peek_token();
    if (c == 't') {
      bump();
      PLANNER_TRY(parse_ident("rue"));
      return true;
    }
    if (c == 'f') {
      bump();
      PLANNER_TRY(parse_ident("alse"));
      return false;
    }
    return err(invalid_type("a boolean"));
  }
  // A whole number 0..max; a negative or larger integer is the invalid-value error, a fraction,
  // an exponent or a number beyond 64 bits the invalid-type error for a floating-point number,
  // any other value the invalid-type error, each expecting `expected` ("u16").
  ReadResult<std::uint64_t> read_unsigned(std::uint64_t max, std::string_view expected);
  // A string, unescaped and checked to be UTF-8; else the invalid-type error expecting `expected`.
  ReadResult<std::string> read_string(std::string_view expected = "a string");
  // The same into `out` (its storage reused; on error it may hold part of the text).
  ReadStatus read_string_into(std::string& out, std::string_view expected = "a string");
  // The same as a view that stays valid until the next call on the reader: into the source's
  // chunk when the string lies whole in it without escapes, else into the reader's own copy.
  ReadResult<std::string_view> read_string_view(std::string_view expected = "a string");
  // `null`; else the invalid-type error expecting "unit".
  ReadStatus read_null();
  // Consumes a `null` if one is next and says so (optional values).
  ReadResult<bool> read_null_if_present() {
    if (peek_token() != 'n') return false;
    bump();
    PLANNER_TRY(parse_ident("ull"));
    return true;
  }
  // Any number by the JSON grammar ("invalid number", "number out of range").
  ReadResult<Number> read_number();
  // Skips one complete value of any size and depth, from any source, without recursion and
  // without taking from the nesting allowance: what is not read cannot nest too deep.
  ReadStatus skip_value();

  // --- Arrays ---

  // Opens an array (taking a nesting unit); another value is the invalid-type error
  // expecting `expected`.
  ReadStatus begin_array(std::string_view expected);
  // Before each element: true when one follows; false once the closing bracket is consumed
  // (the nesting unit is then given back). Errors: "expected `,` or `]`", "trailing comma",
  // "EOF while parsing a list", "EOF while parsing a value".
  ReadResult<bool> next_element() {
    // The compact case: the first element's byte, or a comma and the next one's.
    const std::size_t comma = first_ ? 0 : 1;
    if (static_cast<std::size_t>(end_ - cur_) > comma && (comma == 0 || *cur_ == ',') &&
        static_cast<unsigned char>(cur_[comma]) > ' ' && cur_[comma] != ']') {
      first_ = false;
      cur_ += comma;
      peeked_ = true;
      return true;
    }
    return next_element_in_full();
  }
  // After the last element a fixed-length array wants: the closing bracket must follow,
  // else "trailing characters" (or "trailing comma", "EOF while parsing a list").
  ReadStatus end_fixed_array();

  // --- Objects ---

  // Opens an object (taking a nesting unit); another value is the invalid-type error.
  ReadStatus begin_object(std::string_view expected);
  // Before each member: true when a key follows (the reader stands at its quotation mark);
  // false once the closing brace is consumed. Errors: "expected `,` or `}`", "trailing comma",
  // "key must be a string", "EOF while parsing an object", "EOF while parsing a value".
  ReadResult<bool> next_member() {
    // The compact case: the first key's quotation mark, or a comma and the next one's.
    const std::size_t comma = first_ ? 0 : 1;
    if (static_cast<std::size_t>(end_ - cur_) > comma && (comma == 0 || *cur_ == ',') && cur_[comma] == '"') {
      first_ = false;
      cur_ += comma;
      peeked_ = true;
      return true;
    }
    return next_member_in_full();
  }
  // The key text of the member next_member() announced (not the colon).
  ReadResult<std::string> read_key();
  // The same into `key` (its storage reused).
  ReadStatus read_key_into(std::string& key);
  // The same as a view, valid until the next call on the reader (as read_string_view).
  ReadResult<std::string_view> read_key_view();
  // When the bytes of the key that next_member() announced are `name` and lie whole in the
  // chunk, takes the key as read_key would and says so; else takes nothing. `name` must be
  // ASCII without a quotation mark, a reverse solidus or a control character, so that those
  // bytes are the key's text.
  bool take_key(std::string_view name) {
    const std::size_t size = name.size();
    if (static_cast<std::size_t>(end_ - cur_) < size + 2 || cur_[size + 1] != '"' ||
        !same_bytes(cur_ + 1, name.data(), size))
      return false;
    cur_ += size + 2;
    peeked_ = false;
    return true;
  }
  // The key text as an unsigned 64-bit number, digits directly between the quotation marks:
  // "invalid value: expected key to be a number in quotes", "expected `\"`", and the u64 errors.
  ReadResult<std::uint64_t> read_u64_key();
  // The colon after a key: "expected `:`", "EOF while parsing an object".
  ReadStatus read_colon() {
    if (cur_ != end_ && *cur_ == ':') {
      bump();
      return ok_status();
    }
    return read_colon_in_full();
  }

  // Opens a record: an object (true) or an array of the values in key order (false);
  // another value is the invalid-type error expecting `expected`.
  ReadResult<bool> begin_record(std::string_view expected);

  // --- Nesting allowance, for readers that open containers themselves ---

  // Takes a unit for the container whose opening byte was just peeked (not yet consumed).
  ReadStatus enter_container();
  void leave_container() { ++allowance_; }

  // --- Values held in memory ---

  // Marks a reader over a copy of a value that was held because its tag came after it
  // (held_json.h): a record in array form then refuses extra elements by their count.
  void set_held_copy() { held_copy_ = true; }
  bool held_copy() const { return held_copy_; }

  // --- End of document ---

  // Only whitespace may remain to the end of the source: else "trailing characters".
  ReadStatus finish();

  // --- Errors ---

  // An error at the current position (an input/output failure that ended the input wins).
  ReadError error(std::string message) const;
  // An error found about a value just read: skips whitespace and looks at the next byte
  // first, so the position is that of the byte after the value (a key's colon).
  ReadError error_after_lookahead(std::string message);
  // The invalid-type error for the value that starts at the next byte, which is read whole
  // first (the value's own syntax errors win); arrays and objects are described by their
  // opening byte.
  ReadError invalid_type(std::string_view expected);
  Position position() const;

  // Bytes of the input consumed so far (a byte only looked at is not counted).
  std::uint64_t consumed() const { return window_offset_ + static_cast<std::uint64_t>(cur_ - window_); }

 private:
  bool refill();
  bool ensure() { return cur_ != end_ || refill(); }
  int peek_byte() {
    if (!ensure()) return -1;
    peeked_ = true;
    return static_cast<unsigned char>(*cur_);
  }
  int next_byte() {
    if (!ensure()) return -1;
    peeked_ = false;
    return static_cast<unsigned char>(*cur_++);
  }
  int peek_token_after_space();
  ReadResult<bool> next_element_in_full();
  ReadResult<bool> next_member_in_full();
  ReadStatus read_colon_in_full();
  // A container's first element is due; when it closes, that of the one around it is as before.
  void open_container() {
    outer_first_.push_back(first_);
    first_ = true;
  }
  void close_container() {
    first_ = outer_first_.back();
    outer_first_.pop_back();
  }
  void skip_whitespace();
  // The rest of `true`, `false` or `null` after its first byte.
  ReadStatus parse_ident(std::string_view rest) {
    // Whole in the chunk and as expected: taken at once.
    if (static_cast<std::size_t>(end_ - cur_) >= rest.size() && same_bytes(cur_, rest.data(), rest.size())) {
      cur_ += rest.size();
      peeked_ = false;
      return ok_status();
    }
    return parse_ident_bytewise(rest);
  }
  ReadStatus parse_ident_bytewise(std::string_view rest);
  ReadStatus parse_string_into(std::string& out);
  // A string whose text is not needed: checked like any other, held only in pieces.
  ReadStatus skip_string();
  ReadStatus parse_string(std::string* keep);
  // After the opening quotation mark: the text as read_string_view gives it.
  ReadStatus parse_string_view(std::string_view& text);
  ReadStatus parse_escape(std::string& out);
  ReadResult<std::uint32_t> parse_hex4();
  ReadResult<Number> parse_number_after_sign(bool negative);
  ReadResult<Number> parse_float_tail(bool negative, std::string& text);
  ReadStatus check_unsigned(const Number& number, std::uint64_t max, std::string_view expected) const;

  ByteSource& source_;
  const char* window_ = nullptr;  // first byte of the current chunk
  const char* cur_ = nullptr;     // next byte to consume
  const char* end_ = nullptr;
  bool peeked_ = false;  // the byte at cur_ has been looked at
  bool ended_ = false;
  std::uint64_t window_offset_ = 0;  // offset of window_ in the whole input
  std::uint64_t lines_before_ = 0;   // line feeds before window_
  std::uint64_t line_start_ = 0;     // offset after the last line feed before window_
  std::optional<std::string> io_failure_;
  int allowance_;
  bool held_copy_ = false;
  std::string scratch_;
  std::string text_;  // the text of a string view that could not point into the chunk
  // Whether the first element of the innermost open array or object is still due, and the
  // same for each one around it, outermost first.
  bool first_ = false;
  std::vector<bool> outer_first_;
};

}  // namespace planner::json
