#pragma once
// Buffered output to a file descriptor that reports the first failed write or flush.

#include <string>
#include <string_view>

#include "base/result.h"
#include "codecs/json/writer.h"

namespace planner::cli {

class FdOutput final : public json::ByteSink {
 public:
  explicit FdOutput(int fd) : fd_(fd) {}
  FdOutput(const FdOutput&) = delete;
  FdOutput& operator=(const FdOutput&) = delete;

  // Buffers the bytes, writing out full buffers; the error text of the first failure.
  Status<std::string> write(std::string_view bytes) override;
  // Writes out everything buffered.
  Status<std::string> flush();

 private:
  Status<std::string> write_all(std::string_view bytes);

  int fd_;
  std::string buffer_;
  bool failed_ = false;
};

}  // namespace planner::cli
