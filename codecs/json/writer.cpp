#include "codecs/json/writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "codecs/json/reader.h"
#include "codecs/json/string_bytes.h"

namespace planner::json {

namespace {

constexpr std::size_t kFlushSize = 8192;

// The escape of each byte: 0 for none, else the letter after the reverse solidus ('u' for
// the six-character form).
struct EscapeTable {
  char escape[256] = {};
  constexpr EscapeTable() {
    for (int c = 0; c < 0x20; ++c) escape[c] = 'u';
    escape[static_cast<unsigned char>('\b')] = 'b';
    escape[static_cast<unsigned char>('\t')] = 't';
    escape[static_cast<unsigned char>('\n')] = 'n';
    escape[static_cast<unsigned char>('\f')] = 'f';
    escape[static_cast<unsigned char>('\r')] = 'r';
    escape[static_cast<unsigned char>('"')] = '"';
    escape[static_cast<unsigned char>('\\')] = '\\';
  }
};
constexpr EscapeTable kEscapes;

}  // namespace

void append_quoted(std::string& out, std::string_view text) {
  out.push_back('"');
  const char* p = text.data();
  // Most short texts (keys, dates, names) need no escape: one append for them.
  std::size_t clean = static_cast<std::size_t>(skip_plain_blocks(p, p + text.size()) - p);
  while (clean < text.size() && kEscapes.escape[static_cast<unsigned char>(p[clean])] == 0) ++clean;
  if (clean == text.size()) {
    out.append(text);
    out.push_back('"');
    return;
  }
  out.append(p, clean);
  const char* end = p + text.size();
  p += clean;
  const char* run = p;
  for (; p != end; ++p) {
    // Most text needs no escape: skip eight such bytes at a time.
    p = skip_plain_blocks(p, end);
    if (p == end) break;
    const char e = kEscapes.escape[static_cast<unsigned char>(*p)];
    if (e == 0) continue;
    out.append(run, p);
    run = p + 1;
    out.push_back('\\');
    out.push_back(e);
    if (e == 'u') {
      static constexpr char kHex[] = "0123456789abcdef";
      const unsigned char c = static_cast<unsigned char>(*p);
      out += "00";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    }
  }
  out.append(run, end);
  out.push_back('"');
}

Writer::Writer(std::string& out, Layout layout) : out_(&out), layout_(layout) {}

Writer::Writer(ByteSink& sink, Layout layout) : out_(&own_), sink_(&sink), layout_(layout) {
  own_.reserve(kFlushSize * 2);
}

void Writer::maybe_flush() {
  if (sink_ == nullptr || own_.size() < kFlushSize) return;
  if (!sink_failure_) {
    auto s = sink_->write(own_);
    if (!s.ok()) sink_failure_ = std::move(s).error();
  }
  own_.clear();
}

Status<std::string> Writer::finish() {
  if (sink_ != nullptr && !sink_failure_ && !own_.empty()) {
    auto s = sink_->write(own_);
    if (!s.ok()) sink_failure_ = std::move(s).error();
    own_.clear();
  }
  if (sink_failure_) return err(*sink_failure_);
  return Unit{};
}

void Writer::newline_indent(std::size_t depth) {
  if (layout_ == Layout::compact) return;
  // A line break and up to 32 levels of indentation in one append.
  static constexpr std::string_view kLineStarts = "\n                                                                ";
  if (depth * 2 < kLineStarts.size()) {
    out_->append(kLineStarts.data(), depth * 2 + 1);
    return;
  }
  out_->push_back('\n');
  out_->append(depth * 2, ' ');
}

void Writer::before_value() {
  if (has_element_.empty()) return;
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (has_element_.back()) out_->push_back(',');
  has_element_.back() = true;
  newline_indent(has_element_.size());
}

void Writer::key(std::string_view name) {
  PLANNER_CHECK(!has_element_.empty() && !after_key_, "key outside an object");
  const std::size_t indent = has_element_.size() * 2;
  // Keys are mostly short field names that need no escape: separator, line start, name and
  // colon go out in one append.
  char line[128];
  if (layout_ == Layout::pretty && indent + name.size() + 6 <= sizeof line &&
      std::all_of(name.begin(), name.end(),
                  [](char c) { return kEscapes.escape[static_cast<unsigned char>(c)] == 0; })) {
    char* p = line;
    if (has_element_.back()) *p++ = ',';
    *p++ = '\n';
    std::memset(p, ' ', indent);
    p += indent;
    *p++ = '"';
    std::memcpy(p, name.data(), name.size());
    p += name.size();
    std::memcpy(p, "\": ", 3);
    p += 3;
    out_->append(line, static_cast<std::size_t>(p - line));
  } else {
    if (has_element_.back()) out_->push_back(',');
    newline_indent(has_element_.size());
    append_quoted(*out_, name);
    out_->push_back(':');
    if (layout_ == Layout::pretty) out_->push_back(' ');
  }
  has_element_.back() = true;
  after_key_ = true;
}

void Writer::begin_object() {
  before_value();
  out_->push_back('{');
  has_element_.push_back(false);
}

void Writer::end_object() {
  PLANNER_CHECK(!has_element_.empty(), "end_object without an object");
  const bool had = has_element_.back();
  has_element_.pop_back();
  if (had) newline_indent(has_element_.size());
  out_->push_back('}');
  maybe_flush();
}

void Writer::begin_array() {
  before_value();
  out_->push_back('[');
  has_element_.push_back(false);
}

void Writer::end_array() {
  PLANNER_CHECK(!has_element_.empty(), "end_array without an array");
  const bool had = has_element_.back();
  has_element_.pop_back();
  if (had) newline_indent(has_element_.size());
  out_->push_back(']');
  maybe_flush();
}

void Writer::null() {
  before_value();
  out_->append("null");
}

void Writer::boolean(bool value) {
  before_value();
  out_->append(value ? "true" : "false");
}

void Writer::unsigned_integer(std::uint64_t value) {
  before_value();
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)ec;
  out_->append(buffer, end);
}

void Writer::signed_integer(std::int64_t value) {
  before_value();
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)ec;
  out_->append(buffer, end);
}

void Writer::floating(double value) {
  before_value();
  if (!std::isfinite(value)) {
    out_->append("null");
    return;
  }
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)ec;
  std::string text(buffer, end);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  const auto plus = text.find("e+");
  if (plus != std::string::npos) text.erase(plus + 1, 1);
  out_->append(text);
}

void Writer::string(std::string_view text) {
  before_value();
  append_quoted(*out_, text);
  maybe_flush();
}

}  // namespace planner::json
