/*
 * Pulls JSON out of a source that delivers its input in chunks, one token or value per call, and
 * builds the error texts for values that do not fit. The Reader methods share a window on the
 * current chunk: the token and byte helpers move a cursor through it, and refill() replaces it
 * once it is used up, so a token may be cut anywhere between two chunks. Most reads have a quick
 * path inside the chunk and a full path that crosses chunks. Containers are driven by the caller:
 * a begin call, then the matching next call before each element or member, until it returns false
 * and restores the state of the surrounding container. Failures are returned as values, with the
 * position worked out only then.
 */
#include "codecs/json/reader.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "codecs/json/string_bytes.h"
#include "codecs/json/utf8.h"

namespace planner::json {

namespace {

bool is_digit(int c) { return c >= '0' && c <= '9'; }

// Gives -1 for a byte that is not a hexadecimal digit, which parse_hex4 turns into an error; both
// letter cases count, so 'b' and 'B' are 11.
int hex_value(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Expects a code point up to 0x10FFFF that is not a surrogate; parse_escape sees to both. The lead
// byte tells the length and each further byte carries six bits: 0xE9 becomes 0xC3 0xA9.
void append_utf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// The byte each one-character escape stands for, by the character after the reverse solidus;
// 0 for the others.
struct SimpleEscapes {
  char byte[256] = {};
  constexpr SimpleEscapes() {
    for (const OneCharEscape& e : kOneCharEscapes) byte[static_cast<unsigned char>(e.letter)] = e.byte;
    byte[static_cast<unsigned char>('/')] = '/';
  }
};
// Looked up both by parse_string, for an escape that lies whole in the chunk, and by parse_escape.
// A 0 entry sends `u` and unknown letters on to the slower handling.
constexpr SimpleEscapes kSimpleEscapes;

// The bytes from `p` to the end of the string's text in the chunk (its closing quotation
// mark or a control character), each escape passed over as two bytes; up to `end` when the
// chunk ends first. No escape stands for more bytes than its own, so when the string ends in
// the chunk its text from `p` on is at most this long.
std::size_t text_bound(const char* p, const char* end) {
  bool above_ascii = false;
  const char* q = p;
  for (;;) {
    q = find_stop(q, end, above_ascii);
    if (q == end || *q != '\\') break;
    q = end - q > 2 ? q + 2 : end;
  }
  return static_cast<std::size_t>(q - p);
}

// How much of a skipped string the reader holds before checking it and letting it go.
constexpr std::size_t kSkippedTextChunk = 4096;

// The length of the longest prefix of `text` that ends on a character boundary: a lead byte
// among the last three whose sequence runs past the end starts the part that must wait.
std::size_t complete_utf8_prefix(std::string_view text) {
  // For text ending in 0xE2 0x82, the first step back meets a continuation byte and the second a
  // lead byte of a three-byte sequence. Three is more than two, so both bytes are left out of the
  // prefix.
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto c = static_cast<unsigned char>(text[text.size() - back]);
    if ((c & 0xC0) == 0x80) continue;
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return length > back ? text.size() - back : text.size();
  }
  // Reached for empty text or when the bytes looked at are all continuation bytes. Nothing is held
  // back then: either a four-byte character is complete or the text is malformed, and the UTF-8
  // check decides which.
  return text.size();
}

// Whether a number whose float conversion was out of range is too large (rather than too
// small): its most significant digit stands at or above the units place.
bool overflows(std::string_view text) {
  // Works on the digits alone, without converting. In "0.001e400" two zeros follow the point
  // before the 1, so the position is -2; with the exponent it is 398, above 0, and the number is
  // too large. "1e-400" gives 1 - 400 = -399 and is too small.
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') ++i;
  std::int64_t position = 0;  // decimal exponent of the first significant digit, plus one
  bool seen_significant = false;
  bool after_point = false;
  std::int64_t leading_fraction_zeros = 0;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    const char c = text[i];
    if (c == '.') {
      after_point = true;
      continue;
    }
    if (!seen_significant && c == '0') {
      if (after_point) ++leading_fraction_zeros;
      continue;
    }
    if (!seen_significant) {
      seen_significant = true;
      position = after_point ? -leading_fraction_zeros : 1;
    } else if (!after_point) {
      ++position;
    }
  }
  std::int64_t exponent = 0;
  if (i < text.size()) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    for (; i < text.size(); ++i) {
      // Digits stop being added once the exponent reaches a billion, so it stays below ten billion
      // and cannot overflow however many digits the input holds.
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  return seen_significant && position + exponent > 0;
}

}  // namespace

// --- Describing values ---

std::string float_text(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[64];
  // Without a precision, to_chars writes the fewest digits that read back as the same value. The
  // scientific form always has one digit before the point, so the digits and the exponent can be
  // taken apart and laid out again without an exponent.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  (void)ec;
  std::string_view sci(buffer, static_cast<std::size_t>(end - buffer));
  std::string out;
  if (!sci.empty() && sci[0] == '-') {
    out.push_back('-');
    sci.remove_prefix(1);
  }
  const std::size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits.push_back(c);
  int exponent = 0;
  // from_chars accepts a minus sign but not a plus sign, so a plus is stepped over first.
  std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
  const long point = 1L + exponent;  // digits before the decimal point
  const long n = static_cast<long>(digits.size());
  // The three layouts by example: 2.5e-03 has point -2 and gives "0.0025"; 1.5e+20 has point 21
  // with two digits, so 19 zeros and ".0" follow "15"; 1.25e+01 has point 2 and gives "12.5".
  if (point <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-point), '0');
    out += digits;
  } else if (point >= n) {
    out += digits;
    out.append(static_cast<std::size_t>(point - n), '0');
    out += ".0";
  } else {
    out.append(digits, 0, static_cast<std::size_t>(point));
    out.push_back('.');
    out.append(digits, static_cast<std::size_t>(point));
  }
  return out;
}

std::string describe_number(const Number& number) {
  switch (number.kind) {
    case Number::Kind::unsigned_integer:
      return "integer `" + std::to_string(number.u) + "`";
    case Number::Kind::negative_integer:
      return "integer `" + std::to_string(number.i) + "`";
    case Number::Kind::floating:
      break;
  }
  return "floating point `" + float_text(number.f) + "`";
}

std::string quoted_for_display(std::string_view text) {
  std::string out = "\"";
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"':
        out += "\\\"";
        ++i;
        continue;
      case '\\':
        out += "\\\\";
        ++i;
        continue;
      case '\n':
        out += "\\n";
        ++i;
        continue;
      case '\r':
        out += "\\r";
        ++i;
        continue;
      case '\t':
        out += "\\t";
        ++i;
        continue;
      case '\0':
        out += "\\0";
        ++i;
        continue;
      default:
        break;
    }
    // One whole character: its code point decides, and its bytes stay together.
    const std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > text.size() || !is_valid_utf8_fast(text.substr(i, length))) {
      // Not UTF-8 (the reader never passes such text on): the byte alone, escaped.
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
      out += buffer;
      ++i;
      continue;
    }
    std::uint32_t cp = length == 1 ? c : c & (0xFFu >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) {
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "\\u{%x}", cp);
      out += buffer;
    } else {
      out.append(text.substr(i, length));
    }
    i += length;
  }
  out += "\"";
  return out;
}

namespace {
// "<what>: <found>, expected <expected>".
std::string found_expected_message(std::string_view what, std::string_view found, std::string_view expected) {
  std::string out(what);
  out += ": ";
  out += found;
  out += ", expected ";
  out += expected;
  return out;
}
}  // namespace

std::string invalid_type_message(std::string_view found, std::string_view expected) {
  return found_expected_message("invalid type", found, expected);
}

std::string invalid_value_message(std::string_view found, std::string_view expected) {
  return found_expected_message("invalid value", found, expected);
}

std::string invalid_length_message(std::uint64_t length, std::string_view expected) {
  std::string out = "invalid length " + std::to_string(length) + ", expected ";
  out += expected;
  return out;
}

// --- The byte window ---

Reader::Reader(ByteSource& source, int allowance) : source_(source), allowance_(allowance) {}

// Call only when the cursor is at the end of the window, since the old chunk is dropped whole and
// its line feeds are counted as passed. Returns false at the end of the input and on a source
// failure; ended_ makes that final, so the source is not asked again.
bool Reader::refill() {
  if (ended_) return false;
  for (const char* p = window_; p < end_; ++p) {
    p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end_ - p)));
    if (p == nullptr) break;
    ++lines_before_;
    // Uses the window's offset before it is advanced below. With the window at offset 100 and a
    // line feed at index 4, the next line starts at 105.
    line_start_ = window_offset_ + static_cast<std::uint64_t>(p - window_) + 1;
  }
  window_offset_ += static_cast<std::uint64_t>(end_ - window_);
  // Leaves an empty window if no chunk follows: cur_ equals end_, and position() and consumed()
  // still give the total length from window_offset_ alone.
  window_ = cur_ = end_ = nullptr;
  peeked_ = false;
  auto chunk = source_.next_chunk();
  if (!chunk.ok()) {
    // Kept apart from the end of the input, so that error() can put this text in place of whatever
    // the parser says about the seeming end.
    io_failure_ = std::move(chunk).error();
    ended_ = true;
    return false;
  }
  if (chunk->empty()) {
    ended_ = true;
    return false;
  }
  window_ = cur_ = chunk->data();
  end_ = window_ + chunk->size();
  return true;
}

int Reader::peek_token_after_space() {
  for (;;) {
    while (cur_ != end_) {
      const unsigned char c = static_cast<unsigned char>(*cur_);
      if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
        ++cur_;
        // The indentation of a pretty document: its spaces counted eight bytes at a time.
        constexpr std::uint64_t kEightSpaces = 0x2020202020202020ULL;
        while (end_ - cur_ >= 8) {
          // The exclusive-or is zero in each byte that is a space, so the count of trailing zero
          // bits divided by 8 is the number of leading spaces. This needs eight_bytes to put the
          // first byte lowest. Three spaces and a line feed give 25 / 8 = 3; the outer loop then
          // deals with the line feed.
          if (const std::uint64_t other = eight_bytes(cur_) ^ kEightSpaces) {
            cur_ += std::countr_zero(other) / 8;
            break;
          }
          cur_ += 8;
        }
        continue;
      }
      peeked_ = true;
      return c;
    }
    // The whitespace loop moves the cursor without touching this flag, and refill() leaves it
    // alone once the input has ended. Left set, it would make position() count a byte past the
    // end.
    peeked_ = false;
    if (!refill()) return -1;
  }
}

void Reader::skip_whitespace() { (void)peek_token(); }

Position Reader::position() const {
  const char* taken_end = cur_ + (peeked_ ? 1 : 0);
  std::uint64_t lines = lines_before_;
  std::uint64_t line_start = line_start_;
  for (const char* p = window_; p < taken_end; ++p) {
    p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(taken_end - p)));
    if (p == nullptr) break;
    ++lines;
    line_start = window_offset_ + static_cast<std::uint64_t>(p - window_) + 1;
  }
  const std::uint64_t offset = window_offset_ + static_cast<std::uint64_t>(taken_end - window_);
  return Position{lines + 1, offset - line_start};
}

ReadError Reader::error(std::string message) const {
  if (io_failure_) return ReadError{*io_failure_, position(), ErrorCategory::io};
  // Computed before the message is moved into the result, which would otherwise leave nothing to
  // classify.
  const ErrorCategory category = category_of(message);
  return ReadError{std::move(message), position(), category};
}

ReadError Reader::error_after_lookahead(std::string message) {
  skip_whitespace();
  return error(std::move(message));
}

ReadStatus Reader::enter_container() {
  // With 2 units left one more container opens; with 1 left this one is refused. The unit is put
  // back on refusal, so a failed call must not be paired with leave_container().
  if (--allowance_ == 0) {
    ++allowance_;
    return err(error("recursion limit exceeded"));
  }
  return ok_status();
}

// --- Scalars ---

ReadStatus Reader::parse_ident_bytewise(std::string_view rest) {
  // Handles an ident cut by the end of a chunk or misspelt. The wrong byte is consumed before it
  // is compared, so the error stands at that byte.
  for (char expected : rest) {
    const int c = next_byte();
    if (c < 0) return err(error("EOF while parsing a value"));
    if (c != static_cast<unsigned char>(expected)) return err(error("expected ident"));
  }
  return ok_status();
}

// The value's first byte must not have been consumed yet. Scalars are parsed to the end, so a
// misspelt `nul` is reported as bad syntax and not as a wrong type. An array or object is neither
// entered nor charged to the nesting allowance.
ReadError Reader::invalid_type(std::string_view expected) {
  const int c = peek_token();
  std::string found;
  switch (c) {
    case -1:
      return error("EOF while parsing a value");
    case 'n':
      bump();
      if (auto s = parse_ident("ull"); !s.ok()) return std::move(s).error();
      found = "null";
      break;
    case 't':
      bump();
      if (auto s = parse_ident("rue"); !s.ok()) return std::move(s).error();
      found = "boolean `true`";
      break;
    case 'f':
      bump();
      if (auto s = parse_ident("alse"); !s.ok()) return std::move(s).error();
      found = "boolean `false`";
      break;
    case '"': {
      bump();
      std::string text;
      if (auto s = parse_string_into(text); !s.ok()) return std::move(s).error();
      found = "string " + quoted_for_display(text);
      break;
    }
    case '[':
      found = "sequence";
      break;
    case '{':
      found = "map";
      break;
    default: {
      if (c != '-' && !is_digit(c)) return error("expected value");
      if (c == '-') bump();
      auto n = parse_number_after_sign(c == '-');
      if (!n.ok()) return std::move(n).error();
      found = describe_number(*n);
      break;
    }
  }
  return error(invalid_type_message(found, expected));
}

ReadStatus Reader::read_null() {
  if (peek_token() == 'n') {
    bump();
    return parse_ident("ull");
  }
  return err(invalid_type("unit"));
}

// Success means the number is held in `u`, which read_unsigned and read_u64_key then return. For a
// u16, 70000 and -5 are invalid values, while 1.0 and -0, both held as floating point, are invalid
// types.
ReadStatus Reader::check_unsigned(const Number& number, std::uint64_t max, std::string_view expected) const {
  switch (number.kind) {
    case Number::Kind::unsigned_integer:
      if (number.u <= max) return ok_status();
      return err(error(invalid_value_message(describe_number(number), expected)));
    case Number::Kind::negative_integer:
      return err(error(invalid_value_message(describe_number(number), expected)));
    case Number::Kind::floating:
      break;
  }
  return err(error(invalid_type_message(describe_number(number), expected)));
}

ReadResult<std::uint64_t> Reader::read_unsigned(std::uint64_t max, std::string_view expected) {
  const int c = peek_token();
  // The common case straight from the chunk: at most 19 digits (too few to overflow), no
  // leading zero, a value in range and, in the chunk, a byte after them that cannot go on
  // a number. Anything else is read in full below, from the same first digit.
  if (is_digit(c)) {
    const char* p = cur_;
    // Nineteen nines are below 2^64, about 1.8e19, so the loop below needs no overflow check.
    const char* const last = end_ - cur_ > 19 ? cur_ + 19 : end_;
    std::uint64_t value = 0;
    for (; p != last && is_digit(*p); ++p) value = value * 10 + static_cast<std::uint64_t>(*p - '0');
    // Stopping at the end of the chunk proves nothing, as the number may go on in the next one.
    // The cursor has not moved yet, so falling through reads the number again from its first digit
    // and leaves the errors to the full path.
    if (p != end_ && !is_digit(*p) && *p != '.' && *p != 'e' && *p != 'E' && (c != '0' || p == cur_ + 1) &&
        value <= max) {
      cur_ = p;
      // The byte after the number was looked at, so it counts as taken, just as the full path's
      // peek_byte() would have it.
      peeked_ = true;
      return value;
    }
  }
  if (c != '-' && !is_digit(c)) return err(invalid_type(expected));
  if (c == '-') bump();
  auto n = parse_number_after_sign(c == '-');
  PLANNER_TRY(n);
  PLANNER_TRY(check_unsigned(*n, max, expected));
  return n->u;
}

// Has no expected type to name, so a value of another kind is plainly "expected value" and is not
// read any further.
ReadResult<Number> Reader::read_number() {
  const int c = peek_token();
  if (c < 0) return err(error("EOF while parsing a value"));
  if (c != '-' && !is_digit(c)) return err(error("expected value"));
  if (c == '-') bump();
  return parse_number_after_sign(c == '-');
}

ReadResult<Number> Reader::parse_number_after_sign(bool negative) {
  const int first = next_byte();
  if (first < 0) return err(error("EOF while parsing a value"));
  if (!is_digit(first)) return err(error("invalid number"));
  std::uint64_t significand = static_cast<std::uint64_t>(first - '0');
  int next = peek_byte();
  // A zero may only stand alone before the point or exponent: "0" and "0.5" pass, "01" does not.
  if (first == '0') {
    if (is_digit(next)) return err(error("invalid number"));
  } else {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    // The digits of each chunk straight from it; the byte after them is looked at as peek_byte does.
    for (;;) {
      const char* p = cur_;
      for (; p != end_ && is_digit(*p); ++p) {
        const std::uint64_t digit = static_cast<std::uint64_t>(*p - '0');
        // Tests before multiplying, so the significand never wraps. The limit is
        // 18446744073709551615: after its first 19 digits a 5 still fits and a 6 does not. The
        // digit that does not fit stays unread and sends the number to the floating-point path
        // below.
        if (significand > kMax / 10 || (significand == kMax / 10 && digit > kMax % 10)) break;
        significand = significand * 10 + digit;
      }
      // Must be noted before peek_byte(), which may refill and replace both pointers. Only a chunk
      // that ran out can be followed by more digits to add; otherwise the loop stopped for good.
      const bool chunk_ended = p == end_;
      cur_ = p;
      next = peek_byte();
      if (!chunk_ended || !is_digit(next)) break;
    }
  }
  // The digits already consumed may lie in a chunk that is gone, so they are written out again
  // from the significand. That gives the same text, because leading zeros were refused and the
  // value did not overflow.
  if (is_digit(next) || next == '.' || next == 'e' || next == 'E') {
    scratch_.clear();
    if (negative) scratch_.push_back('-');
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, significand);
    (void)ec;
    scratch_.append(digits, end);
    return parse_float_tail(negative, scratch_);
  }
  Number number;
  if (!negative) {
    number.kind = Number::Kind::unsigned_integer;
    // Minus zero becomes floating point, since an integer would lose its sign. Magnitudes above
    // 2^63 do not fit a signed 64-bit integer; exactly 2^63 does.
    number.u = significand;
  } else if (significand == 0 || significand > (std::uint64_t{1} << 63)) {
    number.kind = Number::Kind::floating;
    number.f = -static_cast<double>(significand);
  } else {
    number.kind = Number::Kind::negative_integer;
    // Negates in unsigned arithmetic, where wrapping is defined: 5 becomes the bit pattern of -5,
    // and 2^63 becomes the smallest int64 without a signed overflow.
    number.i = static_cast<std::int64_t>(~significand + 1);
  }
  return number;
}

// `text` comes in holding the sign and the digits read so far. The rest of the number is appended
// while its grammar is checked, and the whole is converted once at the end, so no precision is
// lost to chunk borders.
ReadResult<Number> Reader::parse_float_tail(bool negative, std::string& text) {
  int c = peek_byte();
  // Runs only for whole numbers too long for 64 bits; in the other cases the next byte is already
  // a point or an exponent.
  while (is_digit(c)) {
    text.push_back(static_cast<char>(c));
    bump();
    c = peek_byte();
  }
  if (c == '.') {
    bump();
    text.push_back('.');
    c = peek_byte();
    // A point needs a digit after it, so "1." and "1.e5" are refused, with the error at the byte
    // that should have been a digit.
    if (!is_digit(c)) return err(error(c < 0 ? "EOF while parsing a value" : "invalid number"));
    while (is_digit(c)) {
      text.push_back(static_cast<char>(c));
      bump();
      c = peek_byte();
    }
  }
  if (c == 'e' || c == 'E') {
    bump();
    text.push_back('e');
    c = peek_byte();
    if (c == '+' || c == '-') {
      text.push_back(static_cast<char>(c));
      bump();
    }
    c = next_byte();
    if (c < 0) return err(error("EOF while parsing a value"));
    if (!is_digit(c)) return err(error("invalid number"));
    text.push_back(static_cast<char>(c));
    c = peek_byte();
    while (is_digit(c)) {
      text.push_back(static_cast<char>(c));
      bump();
      c = peek_byte();
    }
  }
  double value = 0;
  // The sign is left out here and applied to the result, so a negative number too small to
  // represent, such as -1e-400, still comes out as -0.0.
  const char* begin = text.data() + (negative ? 1 : 0);
  auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
  (void)end;
  // from_chars reports too large and too small alike and leaves the value unset. "1e400" is an
  // error, while "1e-400" is rounded to zero.
  if (ec == std::errc::result_out_of_range) {
    if (overflows(text)) return err(error("number out of range"));
    value = 0;
  }
  Number number;
  number.kind = Number::Kind::floating;
  number.f = negative ? -value : value;
  return number;
}

// --- Strings ---

ReadResult<std::string> Reader::read_string(std::string_view expected) {
  std::string out;
  PLANNER_TRY(read_string_into(out, expected));
  return out;
}

ReadStatus Reader::read_string_into(std::string& out, std::string_view expected) {
  if (peek_token() != '"') return err(invalid_type(expected));
  bump();
  return parse_string_into(out);
}

// The view may point into the source's chunk, which the next refill drops, or into text_, which
// the next such string overwrites. Copy it before reading on.
ReadResult<std::string_view> Reader::read_string_view(std::string_view expected) {
  if (peek_token() != '"') return err(invalid_type(expected));
  bump();
  std::string_view text;
  PLANNER_TRY(parse_string_view(text));
  return text;
}

ReadStatus Reader::parse_string_into(std::string& out) { return parse_string(&out); }

ReadStatus Reader::skip_string() { return parse_string(nullptr); }

ReadStatus Reader::parse_string_view(std::string_view& text) {
  // The common case: the closing quotation mark in this chunk, no escape before it.
  bool above_ascii = false;
  const char* p = find_stop(cur_, end_, above_ascii);
  if (p != end_ && *p == '"') {
    const std::string_view run(cur_, static_cast<std::size_t>(p - cur_));
    // The closing mark is consumed before the UTF-8 check, so a malformed string is reported at
    // its end, as parse_string does.
    cur_ = p + 1;
    peeked_ = false;
    if (above_ascii && !is_valid_utf8_fast(run)) return err(error("invalid unicode code point"));
    text = run;
    return ok_status();
  }
  // The cursor has not moved, so the string is read again from its first byte. This path also
  // reports control characters and an unfinished string.
  PLANNER_TRY(parse_string(&text_));
  text = text_;
  return ok_status();
}

ReadStatus Reader::parse_string(std::string* keep) {
  // A skipped string is checked as it streams by and never held whole: only its last
  // incomplete characters stay in the scratch buffer between chunks.
  std::string& out = keep != nullptr ? *keep : scratch_;
  out.clear();
  // Escapes always give well-formed characters: only text with a byte at or above 0x80
  // taken from the source itself needs checking.
  bool raw_high = false;
  // Remembers a malformed piece of a skipped string until the closing mark. A control character, a
  // bad escape or the end of the input further on is therefore reported first, as it is for a
  // string that is kept.
  bool valid = true;
  bool reserved = false;
  auto check_skipped = [&] {
    if (keep != nullptr || out.size() < kSkippedTextChunk) return;
    // A character cut by the chunk's end must wait for its remaining bytes, or it would look
    // malformed. With 4097 bytes held, the last two being 0xE2 0x82, 4095 are checked and dropped
    // and two stay.
    const std::size_t complete = complete_utf8_prefix(out);
    if (raw_high && !is_valid_utf8_fast(std::string_view(out).substr(0, complete))) valid = false;
    out.erase(0, complete);
  };
  for (;;) {
    const char* p = find_stop(cur_, end_, raw_high);
    if (keep != nullptr && !reserved && p != end_ && *p == '\\') {
      // Text with escapes is built in pieces: its room taken once, before the first.
      reserved = true;
      // For `ab\ncd` in one chunk this takes 2 + 4 = 6 bytes, enough for the 5 of the result.
      // Strings without escapes need no such step, as they are appended a run at a time.
      out.reserve(out.size() + static_cast<std::size_t>(p - cur_) + text_bound(p, end_));
    }
    // The run is copied before any refill, which would drop the chunk it lies in.
    out.append(cur_, p);
    cur_ = p;
    peeked_ = false;
    check_skipped();
    if (p == end_) {
      if (!refill()) return err(error("EOF while parsing a string"));
      continue;
    }
    const char c = *cur_++;
    if (c == '"') {
      if (!valid || (raw_high && !is_valid_utf8_fast(out))) return err(error("invalid unicode code point"));
      if (keep == nullptr) out.clear();
      return ok_status();
    }
    // The search stops only at a quotation mark, a reverse solidus or a control character, so what
    // is left here is a control character.
    if (c != '\\') return err(error("control character (\\u0000-\\u001F) found while parsing a string"));
    // A one-character escape whose second byte is in the chunk: taken here.
    if (cur_ != end_) {
      if (const char byte = kSimpleEscapes.byte[static_cast<unsigned char>(*cur_)]) {
        ++cur_;
        out.push_back(byte);
        continue;
      }
    }
    PLANNER_TRY(parse_escape(out));
  }
}

// Takes exactly four digits, across chunks if need be: `00e9` gives 0xE9. A bad byte is consumed
// first, so the error stands on it.
ReadResult<std::uint32_t> Reader::parse_hex4() {
  std::uint32_t n = 0;
  for (int i = 0; i < 4; ++i) {
    const int c = next_byte();
    if (c < 0) return err(error("EOF while parsing a string"));
    const int v = hex_value(c);
    if (v < 0) return err(error("unexpected end of hex escape"));
    n = n * 16 + static_cast<std::uint32_t>(v);
  }
  return n;
}

ReadStatus Reader::parse_escape(std::string& out) {
  const int c = next_byte();
  if (c < 0) return err(error("EOF while parsing a string"));
  // The index is in range, because next_byte() gives 0 to 255 once the end of the input is ruled
  // out.
  if (const char byte = kSimpleEscapes.byte[c]) {
    out.push_back(byte);
    return ok_status();
  }
  if (c != 'u') return err(error("invalid escape"));
  auto first = parse_hex4();
  PLANNER_TRY(first);
  std::uint32_t cp = *first;
  if (cp >= 0xDC00 && cp <= 0xDFFF) return err(error("lone leading surrogate in hex escape"));
  if (cp >= 0xD800 && cp <= 0xDBFF) {
    for (char expected : {'\\', 'u'}) {
      const int p = peek_byte();
      if (p < 0) return err(error("EOF while parsing a string"));
      bump();
      if (p != expected) return err(error("unexpected end of hex escape"));
    }
    auto second = parse_hex4();
    PLANNER_TRY(second);
    if (*second < 0xDC00 || *second > 0xDFFF) return err(error("lone leading surrogate in hex escape"));
    // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    cp = 0x10000 + ((cp - 0xD800) << 10) + (*second - 0xDC00);
  }
  append_utf8(out, cp);
  return ok_status();
}

// --- Skipping ---

ReadStatus Reader::skip_value() {
  // The open containers of the skipped value, innermost last: memory, not the machine stack.
  std::string open;
  // The loop has two states: a value is due, or one has just ended and its container goes on. For
  // `[1,{"a":2}]` the stack grows to `[`, then `[{`, and shrinks back to empty, which ends the
  // skip. Each open container costs one byte.
  bool need_value = true;
  for (;;) {
    if (need_value) {
      need_value = false;
      const int c = peek_token();
      switch (c) {
        case -1:
          return err(error("EOF while parsing a value"));
        case 'n':
        case 't':
        case 'f': {
          bump();
          PLANNER_TRY(parse_ident(c == 'n' ? "ull" : c == 't' ? "rue" : "alse"));
          break;
        }
        case '"':
          bump();
          PLANNER_TRY(skip_string());
          break;
        case '[':
        case '{': {
          bump();
          open.push_back(static_cast<char>(c));
          const int d = peek_token();
          // An empty container is complete at once, so it leaves the switch as any scalar does.
          // One with content goes round the loop for its first value, after its key in the case of
          // an object.
          if (d == (c == '[' ? ']' : '}')) {
            bump();
            open.pop_back();
            break;
          }
          if (d < 0) return err(error(c == '[' ? "EOF while parsing a list" : "EOF while parsing an object"));
          if (c == '{') {
            if (d != '"') return err(error("key must be a string"));
            bump();
            PLANNER_TRY(skip_string());
            PLANNER_TRY(read_colon());
          }
          need_value = true;
          continue;
        }
        default: {
          if (c != '-' && !is_digit(c)) return err(error("expected value"));
          if (c == '-') bump();
          PLANNER_TRY(parse_number_after_sign(c == '-'));
          break;
        }
      }
    }
    // A value is complete: continue the innermost open container.
    if (open.empty()) return ok_status();
    const bool in_array = open.back() == '[';
    const int c = peek_token();
    if (c == (in_array ? ']' : '}')) {
      bump();
      open.pop_back();
      // The flag stays false, so the container just closed counts as a finished value of the one
      // around it.
      continue;
    }
    if (c < 0) return err(error(in_array ? "EOF while parsing a list" : "EOF while parsing an object"));
    if (c != ',') return err(error(in_array ? "expected `,` or `]`" : "expected `,` or `}`"));
    bump();
    const int d = peek_token();
    // A closing bracket straight after a comma is caught here, so that it is reported as a
    // trailing comma and not as a missing value or key.
    if (d == (in_array ? ']' : '}')) return err(error("trailing comma"));
    if (d < 0) return err(error("EOF while parsing a value"));
    if (!in_array) {
      if (d != '"') return err(error("key must be a string"));
      bump();
      PLANNER_TRY(skip_string());
      PLANNER_TRY(read_colon());
    }
    need_value = true;
  }
}

// --- Containers ---

ReadStatus Reader::begin_array(std::string_view expected) {
  if (peek_token() != '[') return err(invalid_type(expected));
  // Comes before anything is consumed or pushed, so a refusal leaves no container state to undo.
  PLANNER_TRY(enter_container());
  bump();
  open_container();
  return ok_status();
}

ReadResult<bool> Reader::next_element_in_full() {
  const int c = peek_token();
  if (c < 0) return err(error("EOF while parsing a list"));
  // Tested before first_, so that an empty array ends here. Closing restores first_ for the
  // container around it and gives back the nesting unit; both must happen once for each successful
  // begin.
  if (c == ']') {
    bump();
    close_container();
    leave_container();
    return false;
  }
  // The first element has no comma before it. Its byte is not judged here: `[,` returns true, and
  // the value reader then fails on the comma.
  if (first_) {
    first_ = false;
    return true;
  }
  if (c != ',') return err(error("expected `,` or `]`"));
  bump();
  const int d = peek_token();
  if (d == ']') return err(error("trailing comma"));
  if (d < 0) return err(error("EOF while parsing a value"));
  return true;
}

ReadStatus Reader::end_fixed_array() {
  const int c = peek_token();
  if (c == ']') {
    bump();
    close_container();
    leave_container();
    return ok_status();
  }
  if (c < 0) return err(error("EOF while parsing a list"));
  // Looks past the comma to tell the two errors apart: after two wanted values, `[1,2,]` is a
  // trailing comma and `[1,2,3]` is trailing characters, placed at the 3.
  if (c == ',') {
    bump();
    if (peek_token() == ']') return err(error("trailing comma"));
  }
  return err(error("trailing characters"));
}

ReadStatus Reader::begin_object(std::string_view expected) {
  if (peek_token() != '{') return err(invalid_type(expected));
  PLANNER_TRY(enter_container());
  bump();
  open_container();
  return ok_status();
}

// The result tells the caller how to go on: with next_member() for an object, with next_element()
// for an array. The state pushed is the same for both.
ReadResult<bool> Reader::begin_record(std::string_view expected) {
  const int c = peek_token();
  if (c != '{' && c != '[') return err(invalid_type(expected));
  PLANNER_TRY(enter_container());
  bump();
  open_container();
  return c == '{';
}

ReadResult<bool> Reader::next_member_in_full() {
  const int c = peek_token();
  if (c < 0) return err(error("EOF while parsing an object"));
  if (c == '}') {
    bump();
    close_container();
    leave_container();
    return false;
  }
  // A first member needs no comma, but unlike an array element it is checked here, because the key
  // readers insist on standing at a quotation mark.
  if (first_) {
    first_ = false;
    if (c != '"') return err(error("key must be a string"));
    return true;
  }
  if (c != ',') return err(error("expected `,` or `}`"));
  bump();
  const int d = peek_token();
  if (d == '"') return true;
  if (d == '}') return err(error("trailing comma"));
  if (d < 0) return err(error("EOF while parsing a value"));
  return err(error("key must be a string"));
}

ReadResult<std::string> Reader::read_key() {
  std::string key;
  PLANNER_TRY(read_key_into(key));
  return key;
}

ReadStatus Reader::read_key_into(std::string& key) {
  // Holds right after next_member() returned true. Calling this twice, or without that call,
  // breaks the precondition.
  PLANNER_CHECK(cur_ != end_ && *cur_ == '"', "read_key without a key");
  bump();
  return parse_string_into(key);
}

ReadResult<std::string_view> Reader::read_key_view() {
  PLANNER_CHECK(cur_ != end_ && *cur_ == '"', "read_key without a key");
  bump();
  std::string_view key;
  PLANNER_TRY(parse_string_view(key));
  return key;
}

ReadResult<std::uint64_t> Reader::read_u64_key() {
  PLANNER_CHECK(cur_ != end_ && *cur_ == '"', "read_u64_key without a key");
  bump();
  // Looks at the raw byte and does not skip whitespace, so `" 5"` is refused. The end of the input
  // gets the same message.
  const int c = peek_byte();
  if (c != '-' && !is_digit(c)) return err(error("invalid value: expected key to be a number in quotes"));
  if (c == '-') bump();
  // The usual number grammar applies inside the quotation marks: "007" is an invalid number, "-1"
  // an invalid value and "1.5" an invalid type.
  auto n = parse_number_after_sign(c == '-');
  PLANNER_TRY(n);
  PLANNER_TRY(check_unsigned(*n, std::numeric_limits<std::uint64_t>::max(), "u64"));
  // The number must fill the whole key; in "12x" the error stands at the x.
  if (peek_byte() != '"') return err(error("expected `\"`"));
  bump();
  return n->u;
}

ReadStatus Reader::read_colon_in_full() {
  const int c = peek_token();
  if (c == ':') {
    bump();
    return ok_status();
  }
  return err(error(c < 0 ? "EOF while parsing an object" : "expected `:`"));
}

ReadStatus Reader::finish() {
  if (peek_token() >= 0) return err(error("trailing characters"));
  // A source failure also looks like the end of the input, so without this test a document cut off
  // after a complete value would pass. The empty message is never shown, since error() uses the
  // failure's own text.
  if (io_failure_) return err(error(""));
  return ok_status();
}

}  // namespace planner::json
