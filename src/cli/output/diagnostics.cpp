/*
 * Renders diagnostics and help as plain text or compact JSON and writes them to the standard
 * streams. The text builders are separate from the writers: print_diagnostic passes
 * diagnostic_text's result to write_stderr, and print_help_output falls back to the same path when
 * standard output fails. Each writer makes its own FdOutput and flushes it before returning.
 */
#include "cli/output/diagnostics.h"

#include <algorithm>

#include "base/text.h"
#include "cli/output/fd_output.h"
#include "codecs/json/writer.h"
#include "platform/fd_stream.h"

namespace planner::cli {

std::string trim_end_unicode(std::string_view text) {
  // Trimming both ends of "x" + text keeps the front and removes the white space at the end.
  std::string guarded = std::string("x").append(text);
  std::string trimmed = trim_unicode(guarded);
  return trimmed.substr(1);
}

std::string sorted_object_json(DiagnosticFields fields) {
  std::sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out = "{";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    json::append_quoted(out, fields[i].first);
    out += ':';
    if (const auto* text = std::get_if<std::string>(&fields[i].second))
      json::append_quoted(out, *text);
    else
      out += std::to_string(std::get<std::uint64_t>(fields[i].second));
  }
  return out + "}";
}

std::string diagnostic_text(bool json, DiagnosticFields fields) {
  if (json) return sorted_object_json(std::move(fields)) + "\n";
  // A "message" must hold a string, as std::get throws on a number; without that key, only the
  // line end is written.
  for (const auto& [key, value] : fields)
    if (key == "message") return std::get<std::string>(value) + "\n";
  return "\n";
}

std::string help_output_text(bool json, std::string_view help) {
  // Plain help ends in exactly one line end, whatever it had; JSON keeps the text untrimmed.
  if (!json) return trim_end_unicode(help) + "\n";
  std::string out = "{\"help\":";
  json::append_quoted(out, help);
  return out + "}\n";
}

void write_stderr(std::string_view text) {
  FdOutput err_out(posix::kStandardError);
  (void)err_out.write(text);
  (void)err_out.flush();
}

void print_diagnostic(bool json, std::string_view code, std::string_view message) {
  write_stderr(diagnostic_text(json, {{"code", std::string(code)}, {"message", std::string(message)}}));
}

void print_output_error(bool json, std::string_view io_error) { print_diagnostic(json, "output_error", io_error); }

int print_help_output(bool json, std::string_view help) {
  FdOutput out(posix::kStandardOutput);
  auto written = out.write(help_output_text(json, help));
  // Help shorter than the 8192-byte buffer reaches the descriptor only here, so a failing output
  // may first show up in flush.
  if (written.ok()) written = out.flush();
  if (!written.ok()) {
    print_output_error(json, written.error());
    return 1;
  }
  return 0;
}

}  // namespace planner::cli
