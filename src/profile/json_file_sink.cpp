/*
 * Connects the JSON writer to a buffered file through a sink that remembers the file's own error,
 * so a failed write is returned with its kind and code.
 */
#include "profile/json_file_sink.h"

#include <optional>

namespace planner {

namespace {
// Keeps the file's own error, which the JSON writer only carries as text.
class FileSink final : public json::ByteSink {
 public:
  explicit FileSink(posix::BufferedFileWriter& out) : out_(out) {}
  Status<std::string> write(std::string_view bytes) override {
    Status<IoError> written = out_.write(bytes);
    if (written.ok()) return Unit{};
    failure_ = written.error();
    return err(failure_->text());
  }
  const std::optional<IoError>& failure() const { return failure_; }

 private:
  posix::BufferedFileWriter& out_;
  std::optional<IoError> failure_;
};
}  // namespace

Status<IoError> write_json_document(posix::BufferedFileWriter& out, json::FunctionRef<void(json::Writer&)> write) {
  FileSink sink(out);
  json::Writer writer(sink, json::Layout::pretty);
  write(writer);
  // The callback returns nothing, so failures met while it runs come to light here.
  Status<std::string> finished = writer.finish();
  if (finished.ok()) return Unit{};
  // Without a stored file error the failure arose in the writer itself, and only its text is left
  // to report.
  if (sink.failure()) return err(*sink.failure());
  return err(IoError(IoErrorKind::Other, finished.error()));
}

}  // namespace planner
