#include "local/profile/json_file_sink.h"

#include <string>

namespace planner {

Status<IoError> write_json_document(posix::BufferedFileWriter& out, json::FunctionRef<void(json::Writer&)> write) {
  // The whole document is made in memory first, so that the file gets it in one write.
  std::string text;
  json::Writer writer(text, json::Layout::pretty);
  write(writer);
  return out.write(text);
}

}  // namespace planner
