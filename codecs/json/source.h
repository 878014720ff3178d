#pragma once
// Byte sources a JSON reader is fed from. Every source hands the reader its bytes in chunks;
// the reader's results and positions depend only on the bytes, never on the chunking.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace planner::json {

// The size of the read buffer of the file and frame sources.
inline constexpr std::size_t kSourceBufferSize = 8192;

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next bytes of the input: a non-empty chunk, an empty one at the end of the input, or
  // the input/output failure's text. A chunk stays valid until the next call.
  virtual Result<std::string_view, std::string> next_chunk() = 0;
};

// A byte buffer that holds the whole text (one chunk).
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  Result<std::string_view, std::string> next_chunk() override;

 private:
  std::string_view bytes_;
  bool delivered_ = false;
};

// Reads raw bytes into `buffer` (at most `capacity`); returns the count, 0 at the end of the
// stream, or the failure's text. Interrupted reads are the function's to repeat.
using ReadFunction = std::function<Result<std::size_t, std::string>(char* buffer, std::size_t capacity)>;

// A read function over bytes in memory that hands them out in pieces of at most `piece`
// bytes (for feeding the stream sources in tests and tools). `bytes` must outlive it.
ReadFunction read_from_memory(std::string_view bytes, std::size_t piece);

// A read function over bytes in memory that hands out those before `split`, then the rest (each
// read at most the reader's capacity): a token straddles two chunks at the chosen byte, the
// reader's fast paths take everything else. `bytes` must outlive it.
ReadFunction read_from_memory_split_at(std::string_view bytes, std::size_t split);

// A file (or any stream) read in order through an 8 KiB buffer, to its end.
class FileSource final : public ByteSource {
 public:
  explicit FileSource(ReadFunction read);
  Result<std::string_view, std::string> next_chunk() override;

 private:
  ReadFunction read_;
  std::string buffer_;
};

// One length-limited frame of a stream, through an 8 KiB buffer: never reads past the
// announced length. The input ends at the frame's end or where the stream closes first;
// ended_early() then tells the pipe layer that the frame was cut short.
class FrameSource final : public ByteSource {
 public:
  FrameSource(ReadFunction read, std::uint64_t length);
  Result<std::string_view, std::string> next_chunk() override;

  // Bytes of the frame not yet fetched.
  std::uint64_t remaining() const { return remaining_; }
  // Whether the stream closed before the announced length was fetched.
  bool ended_early() const { return ended_early_; }

 private:
  ReadFunction read_;
  std::uint64_t remaining_;
  bool ended_early_ = false;
  std::string buffer_;
};

// One call of an HTTP client's body reader.
struct BodyByte {
  enum class Kind { byte, end, interrupted, failed };
  Kind kind = Kind::end;
  unsigned char value = 0;
  std::string failure;  // the client's text, for failed
};

// An HTTP response body taken one byte per call from the client's body reader; a read
// reported as interrupted is repeated.
class HttpBodySource final : public ByteSource {
 public:
  explicit HttpBodySource(std::function<BodyByte()> next_byte) : next_byte_(std::move(next_byte)) {}
  Result<std::string_view, std::string> next_chunk() override;

 private:
  std::function<BodyByte()> next_byte_;
  char byte_ = 0;
};

}  // namespace planner::json
