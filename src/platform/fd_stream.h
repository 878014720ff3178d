#pragma once
// The JSON engine's byte sources and sinks over file descriptors, and the standard streams.

#include <string>
#include <string_view>

#include "base/result.h"
#include "codecs/json/source.h"
#include "codecs/json/writer.h"

namespace planner::posix {

inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// A read function over a file descriptor: repeats reads interrupted by a signal, gives
// the C library's message on failure.
json::ReadFunction read_from_fd(int fd);

// A sink over a file descriptor (repeats interrupted and partial writes).
class FdSink final : public json::ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  Status<std::string> write(std::string_view bytes) override;

 private:
  int fd_;
};

}  // namespace planner::posix
