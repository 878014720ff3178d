/*
 * Turns the command line of the probe into a ProbeOptions value, or into one message about the
 * first thing wrong. The arguments are read as pairs of name and value, and the two number readers
 * refuse text that is not a number to its last character. The optional fields double as the record
 * of which options were already given, while --screenshot needs a flag of its own because its path
 * is a plain string.
 */
#include "tests/probe/probe_options.h"

#include <charconv>

namespace planner::workspace::probe {

namespace {

// Comparing `end` with the end of the text refuses trailing characters such as "5 "; empty or
// overflowing text already fails through `ec`.
std::optional<int> positive(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

// Zero is accepted here. A minus sign is not, because from_chars reads none for an unsigned type.
std::optional<std::uint64_t> sequence(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// The separator's own size is skipped because "×" takes two bytes in UTF-8 and "x" one. The first
// separator found decides: "5x6x7" leaves "6x7" as the height, which fails.
std::optional<std::pair<int, int>> parse_window_size(std::string_view text) {
  for (std::string_view separator : {std::string_view("\u00d7"), std::string_view("x")}) {
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) continue;
    const auto width = positive(text.substr(0, at));
    const auto height = positive(text.substr(at + separator.size()));
    if (width && height) return std::pair{*width, *height};
    return std::nullopt;
  }
  return std::nullopt;
}

Result<ProbeOptions, std::string> parse_probe_options(std::span<const std::string> arguments) {
  ProbeOptions options;
  bool screenshot = false;
  // Whatever follows a name is its value, even when it looks like an option: "--page --size" asks
  // for a page called "--size".
  for (std::size_t i = 0; i < arguments.size(); i += 2) {
    const std::string& name = arguments[i];
    if (i + 1 >= arguments.size() || arguments[i + 1].empty()) return err(name + " needs a value");
    const std::string& value = arguments[i + 1];
    const auto once = [&](bool seen) -> Status<std::string> {
      if (seen) return err(name + " given twice");
      return Unit{};
    };
    if (name == "--screenshot") {
      if (auto s = once(screenshot); !s.ok()) return err(std::move(s).error());
      screenshot = true;
      options.screenshot_path = value;
    } else if (name == "--size") {
      if (auto s = once(options.size.has_value()); !s.ok()) return err(std::move(s).error());
      options.size = parse_window_size(value);
      if (!options.size) return err("--size takes W×H, got " + value);
    } else if (name == "--page") {
      if (auto s = once(options.page.has_value()); !s.ok()) return err(std::move(s).error());
      options.page = value;
    } else if (name == "--script") {
      if (auto s = once(options.script_path.has_value()); !s.ok()) return err(std::move(s).error());
      options.script_path = value;
    } else if (name == "--editor-base") {
      if (auto s = once(options.editor_base.has_value()); !s.ok()) return err(std::move(s).error());
      options.editor_base = sequence(value);
      if (!options.editor_base) return err("--editor-base takes a sequence number, got " + value);
    } else {
      return err("unknown option " + name);
    }
  }
  if (!screenshot) return err("--screenshot is required");
  return options;
}

}  // namespace planner::workspace::probe
