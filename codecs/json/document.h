#pragma once
// Whole documents: one value, then only whitespace to the end of the source.

#include <string>

#include "codecs/json/reader.h"
#include "codecs/json/values.h"
#include "codecs/json/writer.h"

namespace planner::json {

// Reads one document from `source` with `read(Reader&) -> ReadStatus`, then requires that only
// whitespace remains ("trailing characters"). For a frame source the caller checks
// FrameSource::ended_early() after a successful read.
template <typename F>
ReadStatus read_document_with(ByteSource& source, F&& read) {
  Reader r(source);
  PLANNER_TRY(read(r));
  return r.finish();
}

// Reads one document of type T by its codec.
template <typename T>
ReadResult<T> read_document(ByteSource& source) {
  T value{};
  auto s = read_document_with(source, [&](Reader& r) { return Codec<T>::read(r, value); });
  PLANNER_TRY(s);
  return value;
}

// Reads one document of type T from a byte buffer.
template <typename T>
ReadResult<T> from_json(std::string_view text) {
  MemorySource source(text);
  return read_document<T>(source);
}

// The document text of `value` in `layout`.
template <typename T>
std::string to_json(const T& value, Layout layout) {
  std::string out;
  Writer w(out, layout);
  Codec<T>::write(w, value);
  return out;
}

}  // namespace planner::json
