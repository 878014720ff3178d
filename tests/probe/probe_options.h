#pragma once
// The command line of ferrowin_probe.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "base/result.h"

namespace planner::workspace::probe {

inline constexpr const char* kProbeUsage =
    "Usage: ferrowin_probe --screenshot FILE [--size W×H] [--page NAME] [--script FILE] [--editor-base N]";

struct ProbeOptions {
  std::string screenshot_path;
  std::optional<std::pair<int, int>> size;
  std::optional<std::string> page;
  std::optional<std::string> script_path;
  // The editor FERROWIN_EDIT opens counts as opened on the plan of this marker sequence,
  // one the window no longer shows: it shows the plan-changed banner.
  std::optional<std::uint64_t> editor_base;

  bool operator==(const ProbeOptions&) const = default;
};

// Each option at most once, --screenshot required. Errors: the text of what is wrong.
Result<ProbeOptions, std::string> parse_probe_options(std::span<const std::string> arguments);

// "1366×768" or "1366x768"; both sides at least 1.
std::optional<std::pair<int, int>> parse_window_size(std::string_view text);

}  // namespace planner::workspace::probe
