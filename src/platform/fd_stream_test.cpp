/*
 * Runs the JSON writer and reader over real descriptors: a list written through FdSink to a
 * temporary file must come back equal, and a full device must make its error text come out of
 * finish.
 */
#include "platform/fd_stream.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codecs/json/document.h"

namespace planner::json {
namespace {

TEST(JsonWriterTest, SinkWriterStreamsTheSameBytes) {
  // Large enough to flush several times through the 8 KiB buffer.
  std::vector<std::string> list(5000, "some text");
  char path[] = "/tmp/json_writer_XXXXXX";
  const int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  {
    posix::FdSink sink(fd);
    Writer w(sink, Layout::pretty);
    write_value(w, list);
    EXPECT_TRUE(w.finish().ok());
  }
  ::lseek(fd, 0, SEEK_SET);
  // Reads through the same descriptor, whose offset the writes had left at the end until the seek.
  FileSource source(posix::read_from_fd(fd));
  auto back = read_document<std::vector<std::string>>(source);
  ::close(fd);
  ::unlink(path);
  ASSERT_TRUE(back.ok());
  EXPECT_EQ(*back, list);
}

TEST(JsonWriterTest, SinkFailureIsPassedThrough) {
  const int fd = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(fd, 0);
  posix::FdSink sink(fd);
  Writer w(sink, Layout::compact);
  // Over 30,000 bytes, more than the buffer holds, so the sink already fails before finish is
  // called.
  write_value(w, std::vector<std::string>(3000, "0123456789"));
  auto status = w.finish();
  ::close(fd);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error(), "No space left on device");
}

}  // namespace
}  // namespace planner::json
