#pragma once
// Writing one result to standard output as a whole: compact JSON and a line end, or text,
// then the flush.

#include <new>
#include <string>

#include "base/result.h"
#include "cli/output/fd_output.h"
#include "codecs/json/writer.h"
#include "platform/fd_stream.h"
#include "platform/io_error.h"

namespace planner::cli {

// `write_json(json::Writer&)` writes the record; `write_text(FdOutput&)` writes the text and
// gives its first failure. Gives the first failed write or flush (a JSON writer's failure
// included), after which nothing more is written. Memory that runs out while the result is
// written (or its text made) is such a failure too: what was written stays written.
template <typename WriteJson, typename WriteText>
Status<std::string> write_stdout_result(bool json, WriteJson&& write_json, WriteText&& write_text) {
  FdOutput out(posix::kStandardOutput);
  try {
    if (json) {
      json::Writer writer(out, json::Layout::compact);
      write_json(writer);
      PLANNER_TRY(writer.finish());
      PLANNER_TRY(out.write("\n"));
    } else {
      PLANNER_TRY(write_text(out));
    }
  } catch (const std::bad_alloc&) {
    return err(std::string(kOutOfMemoryText));
  }
  return out.flush();
}

}  // namespace planner::cli
