/*
 * Renders diagnostics and help as plain text or one-line JSON and writes them to standard error
 * and standard output. Each text is built whole before it is written, and a failed help write is
 * itself reported as a diagnostic.
 */
#include "bin/cli/output/diagnostics.h"

#include <unistd.h>

#include <algorithm>

#include "bin/cli/output/fd_output.h"
#include "bin/cli/output/json_text.h"
#include "model/text.h"

namespace planner::cli {

std::string trim_end_unicode(std::string_view text) {
  // Trimming both ends of "x" + text keeps the front and removes the white space at the end.
  std::string guarded = "x" + std::string(text);
  // Text that is all white space leaves just "x", so the result is then empty.
  std::string trimmed = trim_unicode(guarded);
  return trimmed.substr(1);
}

std::string diagnostic_text(bool json, DiagnosticFields fields) {
  std::string out;
  if (!json) {
    // Plain output drops the code; without a "message" field it is a bare line end.
    for (const auto& [key, value] : fields)
      if (key == "message") out = value;
    return out + "\n";
  }
  // Sorting by key fixes the member order, whatever order the caller lists the fields in.
  std::sort(fields.begin(), fields.end());
  out += '{';
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    append_json_string(out, fields[i].first);
    out += ':';
    append_json_string(out, fields[i].second);
  }
  return out + "}\n";
}

std::string help_output_text(bool json, std::string_view help) {
  if (!json) return trim_end_unicode(help) + "\n";
  std::string out = "{\"help\":";
  append_json_string(out, help);
  return out + "}\n";
}

void print_diagnostic(bool json, std::string_view code, std::string_view message) {
  FdOutput err_out(STDERR_FILENO);
  const std::string text = diagnostic_text(json, {{"code", std::string(code)}, {"message", std::string(message)}});
  // Nowhere is left to report a failure to write standard error.
  (void)err_out.write(text);
  (void)err_out.flush();
}

void print_output_error(bool json, std::string_view io_error) { print_diagnostic(json, "output_error", io_error); }

int print_help_output(bool json, std::string_view help) {
  FdOutput out(STDOUT_FILENO);
  auto written = out.write(help_output_text(json, help));
  // Flushing only after a good write keeps the first error as the one reported.
  if (written.ok()) written = out.flush();
  if (!written.ok()) {
    print_output_error(json, written.error());
    return 1;
  }
  return 0;
}

}  // namespace planner::cli
