// The reading corpus through every byte source, with the chunking varied.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "platform/fd_stream.h"
#include "tests/core/json_corpus.h"
#include "tests/core/json_decode.h"

namespace planner::json::testing {
namespace {

// A real file holding `bytes`, removed when done.
class TempFile {
 public:
  explicit TempFile(const std::string& bytes) {
    char name[] = "/tmp/json_corpus_XXXXXX";
    fd_ = ::mkstemp(name);
    path_ = name;
    EXPECT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::lseek(fd_, 0, SEEK_SET);
  }
  ~TempFile() {
    ::close(fd_);
    ::unlink(path_.c_str());
  }
  int fd() const { return fd_; }

 private:
  int fd_;
  std::string path_;
};

std::string through(std::string_view source_name, Decoder decode, const std::string& input) {
  if (source_name == "memory") {
    MemorySource source(input);
    return decode(source);
  }
  if (source_name == "file") {
    TempFile file(input);
    FileSource source(posix::read_from_fd(file.fd()));
    return decode(source);
  }
  if (source_name == "file-bytewise") {
    FileSource source(read_from_memory(input, 1));
    return decode(source);
  }
  if (source_name == "frame") {
    FrameSource source(read_from_memory(input, 3), input.size());
    return decode(source);
  }
  std::size_t offset = 0;
  HttpBodySource source([&]() {
    if (offset == input.size()) return BodyByte{BodyByte::Kind::end, 0, {}};
    if (offset % 5 == 0 && offset % 2 == 0) {
      // Every so often the client reports an interrupted read first.
      static bool interrupt = false;
      interrupt = !interrupt;
      if (interrupt) return BodyByte{BodyByte::Kind::interrupted, 0, {}};
    }
    return BodyByte{BodyByte::Kind::byte, static_cast<unsigned char>(input[offset++]), {}};
  });
  return decode(source);
}

TEST(JsonCorpusTest, EveryCaseGivesItsResultThroughEverySource) {
  for (const CorpusCase& c : json_corpus()) {
    const auto decoder = decoders().find(c.type);
    ASSERT_NE(decoder, decoders().end()) << c.type;
    for (std::string_view source : {"memory", "file", "file-bytewise", "frame", "http"}) {
      EXPECT_EQ(through(source, decoder->second, c.input), c.expected)
          << "type " << c.type << ", source " << source << ", input " << c.input;
    }
  }
}

TEST(JsonCorpusTest, EveryCaseGivesItsResultWhereverTheInputIsSplit) {
  // The reader's fast paths work inside one chunk; a token that a chunk's end cuts is read
  // byte by byte. Split in two at every byte, each case gives its one result.
  for (const CorpusCase& c : json_corpus()) {
    const Decoder decode = decoders().at(c.type);
    for (std::size_t split = 1; split < c.input.size(); ++split) {
      FrameSource source(read_from_memory_split_at(c.input, split), c.input.size());
      ASSERT_EQ(decode(source), c.expected) << "type " << c.type << ", split at " << split << ", input " << c.input;
    }
  }
}

TEST(JsonCorpusTest, WrittenTextReadsBackToTheSameText) {
  // Every accepted case is a fixed point: its compact output read again gives itself.
  for (const CorpusCase& c : json_corpus()) {
    if (c.expected.find(" at line ") != std::string::npos) continue;
    const Decoder decode = decoders().at(c.type);
    MemorySource source(c.expected);
    EXPECT_EQ(decode(source), c.expected) << c.type << " " << c.input;
  }
}

}  // namespace
}  // namespace planner::json::testing
