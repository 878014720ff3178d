#pragma once
// The JSON writer: pretty (two-space indentation, nothing after the last closing byte) or
// compact (no whitespace at all), with the system's exact string escaping.

#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/result.h"

namespace planner::json {

enum class Layout { pretty, compact };

// Text fixed when the program is built that needs no escaping, such as an enumerator's
// name: kept already quoted, so that writing it as a string is one copy of known bytes.
class PlainString {
 public:
  // The longest text a PlainString holds.
  static constexpr std::size_t kMaxSize = 40;

  consteval explicit PlainString(std::string_view text) {
    if (text.size() > kMaxSize) text_too_long();
    bytes_[0] = '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c < 0x20 || c == '"' || c == '\\') text_needs_escaping();
      bytes_[i + 1] = text[i];
    }
    bytes_[text.size() + 1] = '"';
    size_ = static_cast<unsigned char>(text.size());
  }

  // The quoted text; kBytes in all, of which the first size() + 2 are written.
  static constexpr std::size_t kBytes = kMaxSize + 8;
  constexpr const char* bytes() const { return bytes_; }
  constexpr std::size_t size() const { return size_; }

 private:
  // Not constant expressions: reaching one fails the build.
  static void text_too_long();
  static void text_needs_escaping();

  char bytes_[kBytes] = {};
  unsigned char size_ = 0;
};

// An object key fixed when the program is built, such as a record's field name: checked
// then to need no escaping and kept already quoted with its colon, so that writing it is
// one copy of known bytes.
class KeyName {
 public:
  // The longest name a KeyName holds.
  static constexpr std::size_t kMaxSize = PlainString::kMaxSize;

  template <std::size_t N>
  consteval KeyName(const char (&name)[N]) : KeyName(std::string_view(name, N - 1)) {}
  consteval explicit KeyName(std::string_view name) {
    const PlainString quoted(name);
    for (std::size_t i = 0; i < name.size() + 2; ++i) bytes_[i] = quoted.bytes()[i];
    bytes_[name.size() + 2] = ':';
    bytes_[name.size() + 3] = ' ';
    size_ = static_cast<unsigned char>(name.size());
  }

  constexpr std::string_view name() const { return {bytes_ + 1, size_}; }
  // The quoted name, its colon and a space; kBytes in all, of which the first
  // size() + 3 (compact) or size() + 4 (pretty) are written.
  static constexpr std::size_t kBytes = kMaxSize + 8;
  constexpr const char* bytes() const { return bytes_; }
  constexpr std::size_t size() const { return size_; }

 private:
  char bytes_[kBytes] = {};
  unsigned char size_ = 0;
};

// Key text given at run time: whatever converts to a string view except a string literal,
// which is taken as a KeyName.
template <typename Text>
concept TextKey = std::is_convertible_v<const Text&, std::string_view> && !std::is_array_v<Text>;

// Where a writer's bytes go besides a plain byte buffer: a file or temporary-file stream.
// The writer hands it its text in pieces of about 64 KiB and once more at finish().
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all of `bytes`, or gives the stream's failure text.
  virtual Status<std::string> write(std::string_view bytes) = 0;
};

// A sink that keeps all it is given in `text` (for tests and tools); cannot fail.
class StringSink final : public ByteSink {
 public:
  Status<std::string> write(std::string_view bytes) override {
    text.append(bytes);
    return Unit{};
  }
  std::string text;
};

// The forms of single values, written at `out`, which has room for the most each takes;
// each gives the end of what it wrote. The writer's values are these, and so are members
// that codecs write whole.
inline char* write_null(char* out) {
  std::memcpy(out, "null", 4);
  return out + 4;
}
inline char* write_boolean(char* out, bool value) {
  std::memcpy(out, value ? "true" : "false", 5);
  return out + (value ? 4 : 5);
}
// The most write_unsigned takes.
inline constexpr std::size_t kMaxUnsignedSize = 20;
inline char* write_unsigned(char* out, std::uint64_t value) {
  return std::to_chars(out, out + kMaxUnsignedSize, value).ptr;
}
// Takes PlainString::kBytes.
inline char* write_plain(char* out, const PlainString& text) {
  std::memcpy(out, text.bytes(), PlainString::kBytes);
  return out + text.size() + 2;
}
// The most write_quoted takes for a text of `size` bytes.
constexpr std::size_t quoted_room(std::size_t size) { return 6 * size + 2; }
// `text` quoted, with the system's exact escaping.
char* write_quoted(char* out, std::string_view text);

// Appends one JSON value, built token by token, to a byte buffer or a sink. Containers are
// opened and closed explicitly; inside an object every value is preceded by key().
// Tokens are written into the writer's own fixed buffer through a plain pointer; a
// byte-buffer writer appends that to its string whenever the value is complete (and when
// the buffer fills), so the string holds the whole value once the last token is written.
class Writer {
 public:
  // Appends to `out`; cannot fail.
  Writer(std::string& out, Layout layout);
  // Streams into `sink` through a 64 KiB buffer; call finish() after the last token.
  Writer(ByteSink& sink, Layout layout);
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  Layout layout() const { return layout_; }

  void begin_object() { open_container('{'); }
  void end_object() { close_container('}'); }
  void begin_array() { open_container('['); }
  void end_array() { close_container(']'); }
  // The key of the next object member, given as text at run time.
  template <TextKey Text>
  void key(const Text& name) {
    text_key(name);
  }
  // The same for a key known when the program is built: copied as it stands. The usual
  // member (pretty, not deeply nested, room in the buffer) is written here, inline, as
  // separator, line start and the key's bytes.
  void key(const KeyName& name) {
    if (inline_member_fits(0)) {
      pos_ = inline_member_start(name);
      after_key_ = true;
      return;
    }
    other_key(name);
  }
  // A whole member whose value is formatted straight into the buffer: `format(char* at)`
  // writes at most `max_size` bytes (at most kMaxFormatted) and gives their end. The usual
  // member takes one check for room, for its key and value together.
  template <typename Format>
  void member(const KeyName& name, std::size_t max_size, Format format) {
    if (inline_member_fits(max_size)) {
      pos_ = format(inline_member_start(name));
      return;
    }
    key(name);
    formatted(max_size, format);
  }

  void null() { formatted(4, write_null); }
  void boolean(bool value) {
    formatted(5, [&](char* at) { return write_boolean(at, value); });
  }
  void unsigned_integer(std::uint64_t value) {
    formatted(kMaxUnsignedSize, [&](char* at) { return write_unsigned(at, value); });
  }
  void signed_integer(std::int64_t value);
  // For echoing values read as floating point; the system itself writes none.
  void floating(double value);
  void string(std::string_view text) {
    if (text.size() <= kQuotedInline)
      formatted(quoted_room(text.size()), [&](char* at) { return write_quoted(at, text); });
    else
      long_string(text);
  }
  // Text known when the program is built to need no escaping.
  void string(const PlainString& text) {
    formatted(PlainString::kBytes, [&](char* at) { return write_plain(at, text); });
  }
  // A value formatted straight into the writer's buffer: `format(char* at)` writes at most
  // `max_size` bytes (at most kMaxFormatted) and gives their end.
  template <typename Format>
  void formatted(std::size_t max_size, Format format) {
    before_value();
    pos_ = format(room(max_size));
    after_token();
  }

  // The most a formatted value may take.
  static constexpr std::size_t kMaxFormatted = 2048;
  // Texts up to this long are quoted as formatted values.
  static constexpr std::size_t kQuotedInline = (kMaxFormatted - 2) / 6;

  // Flushes a sink writer's buffer; gives the first failure of the sink (writing stops at it).
  // A byte-buffer writer always succeeds.
  Status<std::string> finish();

 private:
  // Indentation up to this many spaces is written inline by key().
  static constexpr std::size_t kInlineIndent = 32;
  static constexpr char kInlineSpaces[kInlineIndent + 1] = "                                ";
  // Containers nested up to this deep keep whether each had an element in one word.
  static constexpr std::size_t kFlagBits = 64;

  void before_value() {
    if (after_key_) {
      after_key_ = false;
      return;
    }
    separate_value();
  }
  // Whether the separator and line start of an element or member and `more` bytes after
  // them are written by the inline path: pretty, not deeply nested, room in the buffer.
  bool inline_line_fits(std::size_t more) const {
    return layout_ == Layout::pretty && depth_ * 2 <= kInlineIndent &&
           static_cast<std::size_t>(limit_ - pos_) >= 2 + kInlineIndent + more;
  }
  // Writes them at pos_ and gives their end.
  char* inline_line_start() {
    char* p = pos_;
    *p = ',';
    p += has_element_ ? 1 : 0;
    *p++ = '\n';
    std::memcpy(p, kInlineSpaces, kInlineIndent);
    has_element_ = true;
    return p + depth_ * 2;
  }
  // The same for a known key and `value_size` more bytes; its start gives where the value goes.
  bool inline_member_fits(std::size_t value_size) const {
    return depth_ != 0 && !after_key_ && inline_line_fits(KeyName::kBytes + value_size);
  }
  char* inline_member_start(const KeyName& name) {
    char* p = inline_line_start();
    std::memcpy(p, name.bytes(), KeyName::kBytes);
    return p + name.size() + 4;
  }
  // A value that follows no key: the separator and line start of an array element.
  void separate_value() {
    if (depth_ == 0) return;
    if (inline_line_fits(0)) {
      pos_ = inline_line_start();
      return;
    }
    other_separator();
  }
  void other_separator();
  // After a token: a complete value goes to the string at once; a full buffer to either.
  void after_token() {
    if (sink_ == nullptr && depth_ == 0) flush_buffer();
  }
  // Room for `n` more bytes at pos_ (n at most the buffer's size).
  char* room(std::size_t n) {
    if (static_cast<std::size_t>(limit_ - pos_) < n) flush_buffer();
    return pos_;
  }
  void other_key(const KeyName& name);
  void flush_buffer();
  // Hands bytes on to the string or the sink.
  void emit(const char* bytes, std::size_t size);
  // The line start of a value at `depth`; nothing in the compact layout.
  void newline_indent(std::size_t depth) {
    if (layout_ == Layout::compact) return;
    const std::size_t indent = depth * 2;
    if (indent <= kInlineIndent && static_cast<std::size_t>(limit_ - pos_) >= 1 + kInlineIndent) {
      *pos_ = '\n';
      std::memcpy(pos_ + 1, kInlineSpaces, kInlineIndent);
      pos_ += 1 + indent;
      return;
    }
    deep_newline_indent(indent);
  }
  void deep_newline_indent(std::size_t indent);
  void text_key(std::string_view name);
  // Room for a member's separator, line start and `size` more bytes; writes the first two
  // and gives where the rest goes, or null when it would not fit in the buffer at all.
  char* member_start(std::size_t size);
  void raw(std::string_view text);
  // The quoted text, with no separator before it.
  void string_value(std::string_view text);
  // A text longer than kQuotedInline.
  void long_string(std::string_view text);

  void open_container(char bracket) {
    before_value();
    *room(1) = bracket;
    ++pos_;
    if (depth_ != 0) {
      if (depth_ > kFlagBits) outer_flags_spilled_.push_back(static_cast<unsigned char>(outer_flags_ >> 63));
      outer_flags_ = (outer_flags_ << 1) | (has_element_ ? 1 : 0);
    }
    ++depth_;
    has_element_ = false;
  }
  void close_container(char bracket) {
    PLANNER_CHECK(depth_ != 0, "closing a container that is not open");
    const bool had = has_element_;
    --depth_;
    has_element_ = depth_ != 0 && (outer_flags_ & 1) != 0;
    if (depth_ != 0) {
      outer_flags_ >>= 1;
      if (depth_ > kFlagBits) {
        outer_flags_ |= std::uint64_t{outer_flags_spilled_.back()} << 63;
        outer_flags_spilled_.pop_back();
      }
    }
    if (had) newline_indent(depth_);
    *room(1) = bracket;
    ++pos_;
    after_token();
  }

  std::unique_ptr<char[]> buffer_;
  char* pos_;
  char* limit_;
  std::string* out_ = nullptr;
  ByteSink* sink_ = nullptr;
  std::optional<std::string> sink_failure_;
  Layout layout_;
  // How many containers are open, whether the innermost has an element yet, and the same
  // for each one around it: the innermost of those in the lowest bit of outer_flags_, those
  // beyond its 64 bits in outer_flags_spilled_ (kept apart so that the member written most
  // often is a plain flag).
  std::size_t depth_ = 0;
  bool has_element_ = false;
  std::uint64_t outer_flags_ = 0;
  std::vector<unsigned char> outer_flags_spilled_;
  bool after_key_ = false;
};

// Writes `text` as a JSON string (with its quotation marks) onto `out`.
void append_quoted(std::string& out, std::string_view text);

}  // namespace planner::json
