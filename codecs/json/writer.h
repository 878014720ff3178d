#pragma once
// The JSON writer: pretty (two-space indentation, nothing after the last closing byte) or
// compact (no whitespace at all), with the system's exact string escaping.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace planner::json {

enum class Layout { pretty, compact };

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
  // The key of the next object member.
  void key(std::string_view name);

  void null();
  void boolean(bool value);
  void unsigned_integer(std::uint64_t value);
  void signed_integer(std::int64_t value);
  // For echoing values read as floating point; the system itself writes none.
  void floating(double value);
  void string(std::string_view text);

  // Flushes a sink writer's buffer; gives the first failure of the sink (writing stops at it).
  // A byte-buffer writer always succeeds.
  Status<std::string> finish();

 private:
  void before_value();
  // After a token: a complete value goes to the string at once; a full buffer to either.
  void after_token();
  // Room for `n` more bytes at pos_ (n at most the buffer's size).
  char* room(std::size_t n);
  void flush_buffer();
  // Hands bytes on to the string or the sink.
  void emit(const char* bytes, std::size_t size);
  void newline_indent(std::size_t depth);
  void raw(std::string_view text);
  // The quoted text, with no separator before it.
  void string_value(std::string_view text);

  std::unique_ptr<char[]> buffer_;
  char* pos_;
  char* limit_;
  std::string* out_ = nullptr;
  ByteSink* sink_ = nullptr;
  std::optional<std::string> sink_failure_;
  Layout layout_;
  // One entry per open container: whether it has an element yet.
  std::vector<bool> has_element_;
  bool after_key_ = false;
};

// Writes `text` as a JSON string (with its quotation marks) onto `out`.
void append_quoted(std::string& out, std::string_view text);

}  // namespace planner::json
