#pragma once
// The JSON writer: pretty (two-space indentation, nothing after the last closing byte) or
// compact (no whitespace at all), with the system's exact string escaping.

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

// An object key fixed when the program is built, such as a record's field name: checked
// then to need no escaping and kept already quoted with its colon, so that writing it is
// one copy of known bytes.
class KeyName {
 public:
  // The longest name a KeyName holds.
  static constexpr std::size_t kMaxSize = 40;

  template <std::size_t N>
  consteval KeyName(const char (&name)[N]) : KeyName(std::string_view(name, N - 1)) {}
  consteval explicit KeyName(std::string_view name) {
    if (name.size() > kMaxSize) key_name_too_long();
    bytes_[0] = '"';
    for (std::size_t i = 0; i < name.size(); ++i) {
      const auto c = static_cast<unsigned char>(name[i]);
      if (c < 0x20 || c == '"' || c == '\\') key_name_needs_escaping();
      bytes_[i + 1] = name[i];
    }
    bytes_[name.size() + 1] = '"';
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
  // Not constant expressions: reaching one fails the build.
  static void key_name_too_long();
  static void key_name_needs_escaping();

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

  void begin_object();
  void end_object();
  void begin_array();
  void end_array();
  // The key of the next object member, given as text at run time.
  template <TextKey Text>
  void key(const Text& name) {
    text_key(name);
  }
  // The same for a key known when the program is built: copied as it stands. The usual
  // member (pretty, not deeply nested, room in the buffer) is written here, inline, as
  // separator, line start and the key's bytes.
  void key(const KeyName& name) {
    const std::size_t indent = depth_ * 2;
    if (layout_ == Layout::pretty && depth_ != 0 && !after_key_ && indent <= kInlineIndent &&
        static_cast<std::size_t>(limit_ - pos_) >= kInlineKeyRoom) {
      char* p = pos_;
      *p = ',';
      p += has_element_ ? 1 : 0;
      *p++ = '\n';
      std::memcpy(p, kInlineSpaces, kInlineIndent);
      p += indent;
      std::memcpy(p, name.bytes(), KeyName::kBytes);
      pos_ = p + name.size() + 4;
      has_element_ = true;
      after_key_ = true;
      return;
    }
    other_key(name);
  }

  void null();
  void boolean(bool value) {
    before_value();
    std::memcpy(room(5), value ? "true" : "false", 5);
    pos_ += value ? 4 : 5;
    after_token();
  }
  void unsigned_integer(std::uint64_t value);
  void signed_integer(std::int64_t value);
  // For echoing values read as floating point; the system itself writes none.
  void floating(double value);
  void string(std::string_view text);
  // A string whose text needs no escaping (a date, a time), formatted straight into the
  // writer's buffer: `format(char* at)` writes at most `max_size` bytes and gives their end.
  template <typename Format>
  void formatted_string(std::size_t max_size, Format format) {
    before_value();
    char* p = room(max_size + 2);
    *p++ = '"';
    p = format(p);
    *p++ = '"';
    pos_ = p;
    after_token();
  }

  // Flushes a sink writer's buffer; gives the first failure of the sink (writing stops at it).
  // A byte-buffer writer always succeeds.
  Status<std::string> finish();

 private:
  // Indentation up to this many spaces is written inline by key().
  static constexpr std::size_t kInlineIndent = 32;
  static constexpr char kInlineSpaces[kInlineIndent + 1] = "                                ";
  static constexpr std::size_t kInlineKeyRoom = 2 + kInlineIndent + KeyName::kBytes;

  void before_value() {
    if (after_key_) {
      after_key_ = false;
      return;
    }
    separate_value();
  }
  // A value that follows no key: the separator and line start of an array element.
  void separate_value();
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
  void newline_indent(std::size_t depth);
  void text_key(std::string_view name);
  // Room for a member's separator, line start and `size` more bytes; writes the first two
  // and gives where the rest goes, or null when it would not fit in the buffer at all.
  char* member_start(std::size_t size);
  void raw(std::string_view text);
  // The quoted text, with no separator before it.
  void string_value(std::string_view text);
  void open_container(char bracket);
  // Gives whether the innermost container had an element.
  bool close_container();

  std::unique_ptr<char[]> buffer_;
  char* pos_;
  char* limit_;
  std::string* out_ = nullptr;
  ByteSink* sink_ = nullptr;
  std::optional<std::string> sink_failure_;
  Layout layout_;
  // How many containers are open, whether the innermost has an element yet, and the same
  // for each one around it (kept apart so that the member written most often is a plain
  // flag, not a bit of a vector).
  std::size_t depth_ = 0;
  bool has_element_ = false;
  std::vector<unsigned char> outer_has_element_;
  bool after_key_ = false;
};

// Writes `text` as a JSON string (with its quotation marks) onto `out`.
void append_quoted(std::string& out, std::string_view text);

}  // namespace planner::json
