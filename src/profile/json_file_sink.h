#pragma once
// Streams a JSON document from the JSON writer into a file being written durably.

#include "base/result.h"
#include "codecs/json/function_ref.h"
#include "codecs/json/writer.h"
#include "platform/durable_file.h"
#include "platform/io_error.h"

namespace planner {

// Writes one pretty JSON document with `write` into `out`. Errors: the IoError of the
// failing file write.
Status<IoError> write_json_document(posix::BufferedFileWriter& out, json::FunctionRef<void(json::Writer&)> write);

}  // namespace planner
