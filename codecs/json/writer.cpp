#include "codecs/json/writer.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "codecs/json/reader.h"
#include "codecs/json/string_bytes.h"

namespace planner::json {

namespace {

constexpr std::size_t kBufferSize = 65536;
// A long text is escaped into the writer's buffer in pieces of at least this many bytes
// (fewer only at its end).
constexpr std::size_t kMinEscapedPiece = 1024;

// The escape of each byte: 0 for none, else the letter after the reverse solidus ('u' for
// the six-character form).
struct EscapeTable {
  char escape[256] = {};
  constexpr EscapeTable() {
    for (int c = 0; c < 0x20; ++c) escape[c] = 'u';
    for (const OneCharEscape& e : kOneCharEscapes) escape[static_cast<unsigned char>(e.byte)] = e.letter;
  }
};
constexpr EscapeTable kEscapes;

// Writes the escape of byte `c` (one that stops a run of plain text) at `out`; gives its end.
char* write_escape(char* out, unsigned char c) {
  const char e = kEscapes.escape[c];
  *out++ = '\\';
  *out++ = e;
  if (e == 'u') {
    static constexpr char kHex[] = "0123456789abcdef";
    *out++ = '0';
    *out++ = '0';
    *out++ = kHex[c >> 4];
    *out++ = kHex[c & 0xF];
  }
  return out;
}

// Writes `text` escaped (without quotation marks) at `out`, which has room for 6 * size
// bytes; gives the end of what it wrote. Escapes are of single bytes, so a text may be
// escaped in pieces cut anywhere. Inlined where it is used, so that quoting a short text
// stays one call.
[[gnu::always_inline]] inline char* write_escaped(char* out, std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  // Sixteen, then eight bytes at a time: each block is copied whole (the room for its
  // escapes holds it) and the output kept up to its first byte that stops, which is escaped
  // next.
#if defined(__SSE2__)
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
    const auto marks = static_cast<unsigned>(_mm_movemask_epi8(stop_bytes(v)));
    if (marks == 0) {
      p += 16;
      out += 16;
      continue;
    }
    const auto plain = static_cast<std::size_t>(std::countr_zero(marks));
    out = write_escape(out + plain, static_cast<unsigned char>(p[plain]));
    p += plain + 1;
  }
#endif
  while (end - p >= 8) {
    const std::uint64_t marks = stop_marks(p);
    std::memcpy(out, p, 8);
    if (marks == 0) {
      p += 8;
      out += 8;
      continue;
    }
    const std::size_t plain = plain_before_stop(marks);
    out = write_escape(out + plain, static_cast<unsigned char>(p[plain]));
    p += plain + 1;
  }
  for (; p != end; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (kEscapes.escape[c] == 0)
      *out++ = *p;
    else
      out = write_escape(out, c);
  }
  return out;
}

// A long text is escaped in pieces of at most this many bytes.
constexpr std::size_t kEscapedPiece = 65536;

}  // namespace

char* write_quoted(char* out, std::string_view text) {
  *out++ = '"';
  out = write_escaped(out, text);
  *out++ = '"';
  return out;
}

namespace {

// Indentation up to this many spaces is one copy of a fixed size.
constexpr std::size_t kSpacesCopied = 64;
constexpr char kSpaces[kSpacesCopied + 1] = "                                                                ";
static_assert(kSpaces[kSpacesCopied - 1] == ' ');

// Writes a line feed and `indent` spaces at `out`, which has room for the line feed and
// max(indent, kSpacesCopied) spaces.
char* write_line_start(char* out, std::size_t indent) {
  *out++ = '\n';
  if (indent <= kSpacesCopied)
    std::memcpy(out, kSpaces, kSpacesCopied);
  else
    std::memset(out, ' ', indent);
  return out + indent;
}

}  // namespace

void append_quoted(std::string& out, std::string_view text) {
  if (text.size() <= kEscapedPiece) {
    const std::size_t old = out.size();
    out.resize(old + quoted_room(text.size()));
    char* end = write_quoted(out.data() + old, text);
    out.resize(static_cast<std::size_t>(end - out.data()));
    return;
  }
  // Room for the escapes of one piece at a time, not of the whole text.
  out += '"';
  for (std::size_t at = 0; at < text.size(); at += kEscapedPiece) {
    const std::string_view piece = text.substr(at, kEscapedPiece);
    const std::size_t old = out.size();
    out.resize(old + quoted_room(piece.size()));
    char* end = write_escaped(out.data() + old, piece);
    out.resize(static_cast<std::size_t>(end - out.data()));
  }
  out += '"';
}

Writer::Writer(std::string& out, Layout layout)
    : buffer_(new char[kBufferSize]), pos_(buffer_.get()), limit_(pos_ + kBufferSize), out_(&out), layout_(layout) {}

Writer::Writer(ByteSink& sink, Layout layout)
    : buffer_(new char[kBufferSize]), pos_(buffer_.get()), limit_(pos_ + kBufferSize), sink_(&sink), layout_(layout) {}

// A byte-buffer writer left with an unfinished value still hands on what it wrote.
Writer::~Writer() {
  if (sink_ == nullptr) flush_buffer();
}

void Writer::emit(const char* bytes, std::size_t size) {
  if (size == 0) return;
  if (sink_ == nullptr) {
    out_->append(bytes, size);
  } else if (!sink_failure_) {
    auto s = sink_->write(std::string_view(bytes, size));
    if (!s.ok()) sink_failure_ = std::move(s).error();
  }
}

void Writer::flush_buffer() {
  emit(buffer_.get(), static_cast<std::size_t>(pos_ - buffer_.get()));
  pos_ = buffer_.get();
}

void Writer::raw(std::string_view text) {
  std::memcpy(room(text.size()), text.data(), text.size());
  pos_ += text.size();
}

Status<std::string> Writer::finish() {
  flush_buffer();
  if (sink_failure_) return err(*sink_failure_);
  return Unit{};
}

void Writer::deep_newline_indent(std::size_t indent) {
  if (indent + kSpacesCopied + 1 > kBufferSize) {
    flush_buffer();
    std::string line(indent + 1, ' ');
    line[0] = '\n';
    emit(line.data(), line.size());
    return;
  }
  pos_ = write_line_start(room(1 + std::max(indent, kSpacesCopied)), indent);
}

void Writer::other_separator() {
  if (has_element_) raw(",");
  has_element_ = true;
  newline_indent(depth_);
}

char* Writer::member_start(std::size_t size) {
  PLANNER_CHECK(depth_ != 0 && !after_key_, "key outside an object");
  const std::size_t indent = layout_ == Layout::pretty ? depth_ * 2 : 0;
  const std::size_t need = 2 + std::max(indent, kSpacesCopied) + size;
  if (need > kBufferSize) return nullptr;
  char* p = room(need);
  if (has_element_) *p++ = ',';
  if (layout_ == Layout::pretty) p = write_line_start(p, indent);
  return p;
}

void Writer::other_key(const KeyName& name) {
  if (char* p = member_start(KeyName::kBytes)) {
    std::memcpy(p, name.bytes(), KeyName::kBytes);
    pos_ = p + name.size() + (layout_ == Layout::pretty ? 4 : 3);
    has_element_ = true;
    after_key_ = true;
  } else {
    text_key(name.name());
  }
}

void Writer::text_key(std::string_view name) {
  if (char* p = member_start(quoted_room(name.size()) + 2)) {
    // Separator, line start, name and colon written at one place.
    p = write_quoted(p, name);
    *p++ = ':';
    if (layout_ == Layout::pretty) *p++ = ' ';
    pos_ = p;
  } else {
    PLANNER_CHECK(depth_ != 0 && !after_key_, "key outside an object");
    if (has_element_) raw(",");
    newline_indent(depth_);
    string_value(name);
    raw(layout_ == Layout::pretty ? ": " : ":");
  }
  has_element_ = true;
  after_key_ = true;
}

void Writer::signed_integer(std::int64_t value) {
  before_value();
  char* p = room(24);
  pos_ = std::to_chars(p, p + 24, value).ptr;
  after_token();
}

void Writer::floating(double value) {
  before_value();
  if (!std::isfinite(value)) {
    raw("null");
    after_token();
    return;
  }
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)ec;
  std::string text(buffer, end);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  const auto plus = text.find("e+");
  if (plus != std::string::npos) text.erase(plus + 1, 1);
  raw(text);
  after_token();
}

void Writer::long_string(std::string_view text) {
  before_value();
  string_value(text);
  after_token();
}

void Writer::string_value(std::string_view text) {
  const std::size_t need = quoted_room(text.size());
  if (need <= kBufferSize) {
    pos_ = write_quoted(room(need), text);
    return;
  }
  // Longer than the buffer: escaped into it in pieces, each as long as the room left holds
  // at six bytes a byte, the buffer handed on whenever little room is left.
  *room(1) = '"';
  ++pos_;
  while (!text.empty()) {
    std::size_t fits = static_cast<std::size_t>(limit_ - pos_) / 6;
    if (fits < kMinEscapedPiece) {
      flush_buffer();
      fits = kBufferSize / 6;
    }
    const std::string_view piece = text.substr(0, fits);
    pos_ = write_escaped(pos_, piece);
    text.remove_prefix(piece.size());
  }
  *room(1) = '"';
  ++pos_;
}

}  // namespace planner::json
