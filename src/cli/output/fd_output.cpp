/*
 * Collects output and hands it to the descriptor once 8192 bytes are pending or flush is called;
 * after one failure, further calls are refused.
 */
#include "cli/output/fd_output.h"

#include "platform/fd_stream.h"

namespace planner::cli {
namespace {
constexpr std::size_t kBufferSize = 8192;
}

Status<std::string> FdOutput::write(std::string_view bytes) {
  if (failed_) return err(std::string("output already failed"));
  buffer_.append(bytes);
  if (buffer_.size() < kBufferSize) return Unit{};
  return flush();
}

Status<std::string> FdOutput::flush() {
  if (failed_) return err(std::string("output already failed"));
  const std::string pending = std::move(buffer_);
  buffer_.clear();
  auto written = write_all(pending);
  // The pending bytes have already left the buffer, so a failed write is not retried.
  if (!written.ok()) failed_ = true;
  return written;
}

Status<std::string> FdOutput::write_all(std::string_view bytes) { return posix::FdSink(fd_).write(bytes); }

}  // namespace planner::cli
